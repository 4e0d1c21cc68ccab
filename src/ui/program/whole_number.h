#pragma once
// Whole-number operands of control programs ("15", "-3", "$0F", "x0F", "0x0F").
// The editor checks operands with the same rule the interpreter reads them by,
// so a line the editor accepts is one the interpreter gives a value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace movrant::editor {

// Leading blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$", "x" or "0x" (either letter case); nothing may follow. Decimal
// values must fit a signed 32-bit integer; hexadecimal ones may use all 32 bits
// and are read as their two's-complement value ("$FFFFFFFF" is -1).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

}  // namespace movrant::editor
