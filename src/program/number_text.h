#pragma once
// Number texts of control programs: the operands' whole numbers, the seconds
// of "Warte" and "Zeit", and the clock values "Schreibe" writes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace movrant {

// A whole number: leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x" or "0x" (either letter case); nothing may
// follow. Decimal values must fit 32 bits signed; hexadecimal values are 32-bit
// patterns ("$FFFFFFFF" is -1), and more than 32 bits are no number.
// The program editor checks its operands with the same rule.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// A decimal number: leading blanks, an optional sign, digits with an optional
// "." and fraction (at least one digit in all), an optional exponent; nothing
// may follow. No infinities, no NaN, no hexadecimal; the result is finite.
std::optional<double> ParseDecimal(std::string_view text);

// A clock value in the general format: up to 15 significant digits, no
// trailing zeros, exponent notation only for very large or very small values,
// with `separator` as the decimal separator.
std::string FormatClockValue(double seconds, char separator);

}  // namespace movrant
