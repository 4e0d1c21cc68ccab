#pragma once
// The core keeps all user-visible text as 8-bit Windows-1252 bytes (programs,
// definitions, exports). These helpers convert at the edges only.
#include <string>
#include <string_view>

namespace movrant {

// Windows-1252 bytes to UTF-8. The five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number, so
// no byte is lost on the way out.
std::string Win1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. Characters that have no Windows-1252 form, and
// malformed UTF-8 sequences, become '?'.
std::string Utf8ToWin1252(std::string_view text);

// DOS code page 850 bytes to Windows-1252 (characters without a Windows-1252
// form become '?'); used for the header lines of definition files.
std::string Cp850ToWin1252(std::string_view text);

// Upper-cases the ASCII letters only: "Eingänge" (Windows-1252) becomes
// "EINGäNGE". Keywords are compared in this form.
std::string UpperAscii(std::string_view text);

// The same for one character.
constexpr char UpperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace movrant
