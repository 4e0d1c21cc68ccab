#pragma once
// The three roundings the program uses. Each has one name, used everywhere.
#include <cstdint>
#include <string>

namespace movrant {

// Nearest integer, halves to the even neighbour (coordinates, table values,
// waits). Non-finite input gives 0; values beyond the int64 range saturate.
std::int64_t RoundHalfEven(double value);

// Same, saturated to the 32-bit range: what pixel coordinates need.
std::int32_t RoundHalfEven32(double value);

// Toward zero (the text-to-integer truncations), saturated like RoundHalfEven.
std::int64_t Truncate(double value);

// Fixed-point text with `decimals` digits after the point, halves away from
// zero on the exact decimal expansion of the double ("%f" and tick labels).
// `separator` is the decimal separator to use ('.' or ',').
std::string FormatFixed(double value, int decimals, char separator = '.');

}  // namespace movrant
