#pragma once
// Numbers of results as German text: the decimal separator handed in (the
// window's locale, the command line's LC_NUMERIC), a leading '-' for negative
// values as the exports write it, no thousands separators, and a power of ten
// as "·10⁻⁵" for values below 0.001 or from a million on.
#include <string>

namespace movrant::analysis {

// `digits` significant digits, trailing zeros dropped: 2.5 → "2,5",
// 0.000012345 → "1,2345·10⁻⁵". Only for finite values.
std::string FormatSignificant(double value, int digits, char separator);

// A value with its standard error, both to the error's second significant
// digit: (2.50312, 0.01234) → "2,503 ± 0,012", (2.5e-5, 1.2e-7) →
// "(2,500 ± 0,012)·10⁻⁵". An error of zero leaves the value with six
// significant digits.
std::string FormatWithError(double value, double error, char separator);

// The value alone as FormatWithError writes it: "2,503", "2,500·10⁻⁵".
std::string FormatRounded(double value, double error, char separator);

}  // namespace movrant::analysis
