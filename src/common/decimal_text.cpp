#include "common/decimal_text.h"

#include <charconv>
#include <string>

namespace movrant {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Saturates far beyond any double's exponent, so no text can overflow it.
constexpr long kExponentLimit = 100000;

}  // namespace

ScannedDecimal ScanDecimal(std::string_view text, char separator, int scalePower) {
    // from_chars wants "." and no "+"; the grammar is checked here because
    // from_chars would also take "inf", "nan" and hexadecimal forms.
    std::string normal;
    normal.reserve(text.size() + 8);
    std::size_t i = 0;
    auto takeSign = [&] {
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        return negative;
    };
    auto takeDigits = [&](std::string& into) {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) into.push_back(text[i++]);
        return i - start;
    };

    const bool negative = takeSign();
    if (negative) normal.push_back('-');
    const std::size_t integerStart = normal.size();
    const std::size_t integerDigits = takeDigits(normal);
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == separator) {
        normal.push_back('.');
        ++i;
        fractionDigits = takeDigits(normal);
    }
    if (integerDigits + fractionDigits == 0) return {};
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = takeSign();
        std::string digits;
        if (takeDigits(digits) == 0) return {};
        for (const char d : digits) exponent = exponent < kExponentLimit ? exponent * 10 + (d - '0') : exponent;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return {};
    exponent += scalePower;
    const std::string mantissa = normal.substr(integerStart);
    normal += 'e' + std::to_string(exponent);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // The power of ten of the first significant digit tells which end of
        // the range was left: a double reaches from about 1e-324 to 1e308.
        const auto first = static_cast<long>(mantissa.find_first_of("123456789"));
        const std::size_t point = mantissa.find('.');
        const auto units = static_cast<long>(point == std::string::npos ? mantissa.size() : point);
        const long power = first < units ? units - first - 1 : units - first;
        if (power + exponent > 0) return {DecimalStatus::kOverflow, 0.0};
        return {DecimalStatus::kUnderflow, negative ? -0.0 : 0.0};
    }
    if (ec != std::errc() || end != normal.data() + normal.size()) return {};
    return {DecimalStatus::kValue, value};
}

}  // namespace movrant
