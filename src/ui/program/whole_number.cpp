/*
 * Scans the operand in a fixed order: blanks, sign, base prefix, then digits. The digits
 * accumulate in 64 bits, and the value is checked against a limit that depends on base and sign
 * after each digit.
 */
#include "ui/program/whole_number.h"

#include <cstddef>

namespace movrant::editor {
namespace {

int DigitValue(char c, int base) {
    // Any character that is not a hexadecimal digit gets 99. That is never below 10 or 16, so the
    // function returns -1 for it.
    int value = 99;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

bool IsHexMark(char c) { return c == 'x' || c == 'X'; }

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && (text[i] == '$' || IsHexMark(text[i]))) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && IsHexMark(text[i + 1])) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it is rejected, as is an empty or all-blank text.
    if (i == text.size()) return std::nullopt;

    // Decimal text may reach 2^31 only as a negative number; hexadecimal text
    // may fill all 32 bits.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // The check after every digit keeps the magnitude at or below 0xFFFFFFFF before the next
        // multiply, so the 64-bit sum cannot overflow.
        if (magnitude > limit) return std::nullopt;
    }

    const auto bits = static_cast<std::uint32_t>(magnitude);
    // The negation is done on unsigned values. "-5" gives 0xFFFFFFFB, which is -5. "-2147483648"
    // stays 0x80000000, which is the lowest int32. "$FFFFFFFF" is not negated and reads as -1.
    const std::uint32_t value = negative ? 0u - bits : bits;
    return static_cast<std::int32_t>(value);
}

}  // namespace movrant::editor
