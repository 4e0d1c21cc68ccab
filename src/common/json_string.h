#pragma once
// A text as a JSON string, for every JSON document the programs write (the
// command line's --json, the doctor's report, the live view's documents).
// A document must be UTF-8, so a byte that is no part of well-formed UTF-8
// (a Latin-1 file name, say) becomes U+FFFD; quotes, backslashes and control
// characters are escaped, DEL too, since a terminal would act on it.
#include <string>
#include <string_view>

namespace movrant {

std::string JsonString(std::string_view utf8);

}  // namespace movrant
