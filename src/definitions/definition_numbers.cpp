#include "definitions/definition_numbers.h"

#include "common/decimal_text.h"
#include "common/rounding.h"

namespace movrant {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A field's number: one too small for a double reads as 0 with its sign, one
// too large is no number.
std::optional<double> FieldNumber(std::string_view field, char separator, int scalePower = 0) {
    const ScannedDecimal scanned = ScanDecimal(TrimSpaces(field), separator, scalePower);
    switch (scanned.status) {
    case DecimalStatus::kValue:
    case DecimalStatus::kUnderflow:
        return scanned.value;
    case DecimalStatus::kOverflow:
    case DecimalStatus::kNotANumber:
        break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ParseMarkPosition(std::string_view field) { return FieldNumber(field, ','); }

double ParseTableValue(std::string_view field) {
    return FieldNumber(field, '.').value_or(0.0);
}

std::int32_t ParseTablePosition(std::string_view field) {
    // An entry too large for a double is no number and reads as 0, like any
    // other unreadable entry; one merely too large for 32 bits saturates.
    return RoundHalfEven32(FieldNumber(field, '.', 3).value_or(0.0));
}

}  // namespace movrant
