#pragma once
// The editor's check of a value operand before it writes a statement.
#include <string_view>

namespace movrant::editor {

// True for a value name ("Zahl", "Zufallswert", "A-Eingang" to "D-Eingang",
// "Eingänge"; ASCII letter case ignored), for "0", for a whole number of 1 to
// 255, and for a bit pattern of the letters O, I, T, X (the empty text counts
// as a pattern). `text` is Windows-1252.
bool IsValueOperand(std::string_view text);

}  // namespace movrant::editor
