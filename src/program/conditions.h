#pragma once
// Conditions of "Bis" and "Wenn ... Dann": "Tastendruck", "Zahl > 5",
// "A-Eingang < B-Eingang", "Eingang 3 = I", "Zeit > 2 Sekunden", ...
#include <array>
#include <string_view>

#include "program/run_context.h"

namespace movrant {

// Up to four words separated by runs of blanks, after leading blanks (tabs
// are part of a word); the rest of the text after word 4 is ignored and
// missing words are empty. Word 1 names the kind, word 2 is the comparison
// (or the input number), word 3 the operand, word 4 "SEKUNDEN" or the state.
std::array<std::string_view, 4> SplitWords(std::string_view condition);

// The condition (upper case, as cut from its line) for the current state of
// the program, the hardware and the keys. A text of no known kind is false.
bool EvaluateCondition(std::string_view condition, RunContext& context);

}  // namespace movrant
