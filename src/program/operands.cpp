/*
 * Evaluates value operands and applies O/I/T/X bit patterns to a byte. EvaluateValue tests the
 * value names in a fixed order, each match overwriting the value. A leading "0" and then a parsed
 * whole number override all names.
 */
#include "program/operands.h"

#include "program/interpreter_state.h"
#include "program/number_text.h"
#include "program/random_numbers.h"

namespace movrant {
namespace {

bool Contains(std::string_view text, std::string_view name) { return text.find(name) != std::string_view::npos; }

}  // namespace

std::int32_t EvaluateValue(std::string_view operand, ProgramHardware& hardware) {
    ReseedRandom();
    std::int32_t v = -1;
    if (Contains(operand, "ZAHL")) v = Interp().NumberRegister;
    if (Contains(operand, "A-EINGANG")) v = hardware.ReadAnalog(1);
    if (Contains(operand, "B-EINGANG")) v = hardware.ReadAnalog(2);
    if (Contains(operand, "C-EINGANG")) v = hardware.ReadAnalog(3);
    if (Contains(operand, "D-EINGANG")) v = hardware.ReadAnalog(4);
    if (Contains(operand, "ZUFALLSWERT")) v = static_cast<std::int32_t>(RandomBits(8));
    // Later matches win: "ZAHL A-EINGANG" reads both sources but returns the A-Eingang value.
    if (Contains(operand, "EING\xE4NGE")) v = hardware.ReadInputs();
    // Gives 0 to texts such as "0ABC" that fail to parse; "0x10" is still turned into 16 on the
    // next line.
    if (!operand.empty() && operand[0] == '0') v = 0;
    if (const std::optional<std::int32_t> number = ParseWholeNumber(operand)) v = *number;
    return v;
}

bool TryPattern(std::string_view operand) {
    for (char c : operand) {
        // An empty operand never enters the loop and counts as a pattern.
        if (c != 'O' && c != 'I' && c != 'T' && c != 'X') return false;
    }
    return true;
}

std::int32_t ApplyPattern(std::string_view pattern, std::int32_t base) {
    auto r = static_cast<std::uint32_t>(base);
    std::uint32_t mask = 1;
    // Letters beyond the eighth from the right cannot reach the low byte;
    // stopping there also keeps the mask from shifting out of its word.
    for (std::size_t k = 0; k < pattern.size() && k < 8; ++k) {
        // Walks from the right: for "IO" on base 0, 'O' clears bit 0 and 'I' sets bit 1, giving 2.
        switch (pattern[pattern.size() - 1 - k]) {
        case 'I':
            r |= mask;
            break;
        case 'O':
            r &= ~mask;
            break;
        case 'T':
            r ^= mask;
            break;
        default:
            break;
        }
        mask <<= 1;
    }
    // Only the low byte is returned, so base 0x1FF with an empty pattern gives 255.
    return static_cast<std::int32_t>(r & 0xFFu);
}

}  // namespace movrant
