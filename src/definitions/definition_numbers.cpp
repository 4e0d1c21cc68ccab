#include "definitions/definition_numbers.h"

#include <charconv>
#include <string>

#include "common/rounding.h"

namespace movrant {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reads `text` whole as [sign] digits [separator digits] [exponent] and
// returns it times 10^scalePower. At least one mantissa digit is needed, on
// either side of the separator ("5," and ",5" are numbers, "," is not).
// `text` is at most the 19 columns of a field.
std::optional<double> ParseDecimal(std::string_view text, char separator, int scalePower = 0) {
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

    if (takeSign()) normal.push_back('-');
    std::size_t mantissaDigits = takeDigits(normal);
    if (i < text.size() && text[i] == separator) {
        normal.push_back('.');
        ++i;
        mantissaDigits += takeDigits(normal);
    }
    if (mantissaDigits == 0) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = takeSign();
        std::string digits;
        if (takeDigits(digits) == 0) return std::nullopt;
        // Saturates far beyond any double's exponent, so no text can overflow it.
        for (const char d : digits) exponent = exponent < 100000 ? exponent * 10 + (d - '0') : exponent;
        if (negative) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    exponent += scalePower;
    normal += 'e' + std::to_string(exponent);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // A mantissa of at most 19 columns lies far inside the double range,
        // so the exponent's sign tells an underflow from an overflow.
        if (exponent > 0) return std::nullopt;
        return normal.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseMarkPosition(std::string_view field) {
    return ParseDecimal(TrimSpaces(field), ',');
}

double ParseTableValue(std::string_view field) {
    return ParseDecimal(TrimSpaces(field), '.').value_or(0.0);
}

std::int32_t ParseTablePosition(std::string_view field) {
    // An entry too large for a double is no number and reads as 0, like any
    // other unreadable entry; one merely too large for 32 bits saturates.
    return RoundHalfEven32(ParseDecimal(TrimSpaces(field), '.', 3).value_or(0.0));
}

}  // namespace movrant
