/*
 * Parses operand and seconds texts and formats clock values. ParseWholeNumber strips leading
 * blanks and the sign, then chooses hexadecimal or decimal by prefix. HexPattern or Decimal then
 * reads the digits, rejecting any stray character and stopping as soon as the value leaves its
 * range. ParseDecimal relies on ScanDecimal with "." as the separator.
 */
#include "program/number_text.h"

#include <charconv>
#include <system_error>

#include "common/decimal_text.h"

namespace movrant {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.substr(i);
}

std::optional<std::uint32_t> HexPattern(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after every digit, so a ninth significant hex digit fails at once, long before
        // the 64-bit sum could overflow.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> Decimal(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is 2147483648 so that "-2147483648" can pass; the positive case is rejected
        // after the sign is applied.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    // "2147483648" is rejected here, while "-2147483648" becomes the lowest 32-bit value.
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::string_view hex;
    bool isHex = true;
    // A bare "x" also counts as a prefix, so "x1F", "$1F" and "0x1F" all give 31; a lone "0" stays
    // decimal.
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        hex = text.substr(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = text.substr(2);
    } else {
        isHex = false;
    }
    if (!isHex) return Decimal(text, negative);

    const std::optional<std::uint32_t> pattern = HexPattern(hex);
    if (!pattern) return std::nullopt;
    // A 32-bit pattern read as a signed value, negated in 32 bits when signed.
    const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
    // "-$1" becomes 0 - 1 = 0xFFFFFFFF, which is -1, the same value as "$FFFFFFFF".
    return static_cast<std::int32_t>(bits);
}

std::optional<double> ParseDecimal(std::string_view text) {
    // Beyond a double's range, at either end, is no number.
    const ScannedDecimal scanned = ScanDecimal(SkipBlanks(text), '.');
    if (scanned.status != DecimalStatus::kValue) return std::nullopt;
    return scanned.value;
}

std::string FormatClockValue(double seconds, char separator) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::general, 15);
    // Fifteen significant digits in general format; if the conversion fails, the text is "0".
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
    for (char& c : text) {
        // Only the point is swapped, so exponent forms such as "1e-07" keep their "e" and sign.
        if (c == '.') c = separator;
    }
    return text;
}

}  // namespace movrant
