#pragma once
// A file or device path as it may be shown on a terminal or in a window. A
// path is bytes, not Windows-1252 text: well-formed UTF-8 is kept byte for
// byte, so "ümlaut€" shows as itself. Control characters (C0, DEL and the C1
// range U+0080 to U+009F, which terminals may act on), bytes that are not
// part of well-formed UTF-8, and the backslash itself are written as escapes
// ("\x1B", "\xC2\x9B", "\\"), so a path can neither clear a screen nor be
// mistaken for another.
#include <string>
#include <string_view>

namespace movrant {

std::string ShownPath(std::string_view path);

}  // namespace movrant
