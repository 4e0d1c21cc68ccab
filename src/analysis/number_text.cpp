#include "analysis/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace movrant::analysis {
namespace {

// The exponents at which a number changes to powers of ten.
constexpr int kLargeExponent = 6;
constexpr int kSmallExponent = -4;
constexpr int kDigitsWithoutError = 6;
// Relative to the value, where an error is taken for rounding noise.
constexpr double kNoiseFloor = 1e-12;

bool Scientific(int exponent) { return exponent >= kLargeExponent || exponent <= kSmallExponent; }

int DecimalExponent(double value) { return static_cast<int>(std::floor(std::log10(std::fabs(value)))); }

std::string Superscript(int exponent) {
    static constexpr std::string_view kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out = exponent < 0 ? "⁻" : "";
    for (const char c : std::to_string(exponent < 0 ? -exponent : exponent)) out += kDigits[c - '0'];
    return out;
}

std::string PowerOfTen(int exponent) { return "·10" + Superscript(exponent); }

// ASCII digits with '.' to the user's separator; "-0" and "-0.00" lose their minus.
std::string Localized(std::string text, char separator) {
    if (text.starts_with('-') && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    for (char& c : text) {
        if (c == '.') c = separator;
    }
    return text;
}

// `value` rounded to `decimals` places after the point; a negative count
// rounds to tens, hundreds, ...
std::string FixedAt(double value, int decimals) {
    char buffer[400];
    if (decimals < 0) {
        const double unit = std::pow(10.0, -decimals);
        value = std::round(value / unit) * unit;
        decimals = 0;
    }
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string WithoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    return text;
}

struct Rounded {
    std::string value;
    std::string error;
    int exponent = 0;   // of the power of ten both are written in; 0 for none
};

Rounded RoundToError(double value, double error) {
    Rounded r;
    // An error below the value's last few binary digits is the rounding noise
    // of a fit through points that lie exactly on the curve: written to it,
    // the value would show seventeen digits. It counts as no error.
    const bool hasError = std::isfinite(error) && error > kNoiseFloor * std::fabs(value);
    const double magnitude = std::fmax(std::fabs(value), hasError ? error : 0.0);
    if (magnitude > 0.0 && Scientific(DecimalExponent(magnitude))) {
        r.exponent = DecimalExponent(magnitude);
        const double unit = std::pow(10.0, r.exponent);
        value /= unit;
        error /= unit;
    }
    if (!hasError) {
        const int decimals = value == 0.0 ? 0 : kDigitsWithoutError - 1 - DecimalExponent(value);
        r.value = WithoutTrailingZeros(FixedAt(value, decimals));
        r.error.assign(1, std::isfinite(error) ? '0' : '?');
        return r;
    }
    const int decimals = 1 - DecimalExponent(error);  // two significant digits of the error
    r.value = FixedAt(value, decimals);
    r.error = FixedAt(error, decimals);
    return r;
}

}  // namespace

std::string FormatSignificant(double value, int digits, char separator) {
    if (value == 0.0) return "0";
    const int exponent = DecimalExponent(value);
    if (Scientific(exponent)) {
        char buffer[64];
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
        if (ec != std::errc()) return "?";
        const std::string text(buffer, end);
        const std::size_t e = text.find('e');
        const std::string mantissa = WithoutTrailingZeros(text.substr(0, e));
        return Localized(mantissa, separator) + PowerOfTen(std::stoi(text.substr(e + 1)));
    }
    return Localized(WithoutTrailingZeros(FixedAt(value, digits - 1 - exponent)), separator);
}

std::string FormatWithError(double value, double error, char separator) {
    const Rounded r = RoundToError(value, error);
    const std::string pair = Localized(r.value, separator) + " ± " + Localized(r.error, separator);
    return r.exponent == 0 ? pair : "(" + pair + ")" + PowerOfTen(r.exponent);
}

std::string FormatRounded(double value, double error, char separator) {
    const Rounded r = RoundToError(value, error);
    return Localized(r.value, separator) + (r.exponent == 0 ? "" : PowerOfTen(r.exponent));
}

}  // namespace movrant::analysis
