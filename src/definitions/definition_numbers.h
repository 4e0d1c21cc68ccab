#pragma once
// The number fields of a definition file, each the text of columns 1 to 19:
// scale-mark positions with a decimal comma, table entries with a decimal
// point. Both are read without the C locale.
#include <cstdint>
#include <optional>
#include <string_view>

namespace movrant {

// A scale-mark position: spaces before and after, an optional sign, digits
// with an optional fractional part after ",", an optional exponent ("E" or
// "e", optional sign, digits). Anything else, and a value too large for a
// double, is no number. A value too small for a double reads as 0.
std::optional<double> ParseMarkPosition(std::string_view field);

// A value-table entry, the same form with "." as the separator. An empty
// field reads as 0. A field that holds anything but one number with spaces
// around it reads as 0 as well: a stray character in one line must not cost
// the user the whole file.
double ParseTableValue(std::string_view field);

// A position-table entry, read like a value-table entry, in thousandths of the
// scale rounded to the nearest integer, ties to even. The factor 1000 is
// applied to the decimal text, not to the double, so a written tie such as
// "0.5015" is a tie and goes to 502.
std::int32_t ParseTablePosition(std::string_view field);

}  // namespace movrant
