#pragma once
// The one scanner for decimal numbers in text: control programs ("Warte 2.5")
// and definition files (marks with ",", tables with ".") put their own rules
// on top of it. Independent of the C locale.
#include <string_view>

namespace movrant {

enum class DecimalStatus {
    kValue,
    kNotANumber,
    kOverflow,   // the number's magnitude is too large for a double
    kUnderflow,  // too small for a double (not zero)
};

struct ScannedDecimal {
    DecimalStatus status = DecimalStatus::kNotANumber;
    // kValue: the number; kUnderflow: zero with the number's sign; else 0.
    double value = 0.0;
};

// Reads `text` whole as [sign] digits [separator digits] [exponent], with at
// least one mantissa digit on either side of the separator ("5," and ",5" are
// numbers, "," is not) and the exponent as "E" or "e", an optional sign and
// digits. No blanks, infinities, NaN or hexadecimal. The result is the number
// times 10^scalePower, scaled on the decimal text so that no rounding of a
// double comes in between.
ScannedDecimal ScanDecimal(std::string_view text, char separator, int scalePower = 0);

}  // namespace movrant
