#pragma once
// Value operands of statements and conditions: numbers, value names and bit
// patterns. Operand texts are upper case (taken from a line's working text).
#include <cstdint>
#include <string_view>

#include "program/program_hardware.h"

namespace movrant {

// The operand's value, -1 for "no value". Every value name the text contains
// reads its source (hardware reads included), even when a later rule
// replaces the value; a whole number wins over the names.
std::int32_t EvaluateValue(std::string_view operand, ProgramHardware& hardware);

// Whether the operand is a bit pattern: only "O", "I", "T" and "X" (an empty
// operand counts as a pattern without letters).
bool TryPattern(std::string_view operand);

// The state letters of a single output or input: "0" or "O" for off, "1" or
// "I" for on (upper case, from the working text).
constexpr bool IsOffLetter(char c) { return c == '0' || c == 'O'; }
constexpr bool IsOnLetter(char c) { return c == '1' || c == 'I'; }

// The pattern applied to `base`: the rightmost letter acts on bit 0, "I" sets,
// "O" clears, "T" inverts, "X" keeps; the result is the low byte (0..255).
std::int32_t ApplyPattern(std::string_view pattern, std::int32_t base);

}  // namespace movrant
