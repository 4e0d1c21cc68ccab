#include "program/value_operand.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/text_codec.h"
#include "program/number_text.h"

namespace movrant::editor {
namespace {

// Upper-cased ASCII letters, umlauts as the editor writes them (0xE4 is "ä").
constexpr std::array<std::string_view, 7> kValueNames = {
    "ZUFALLSWERT", "ZAHL", "A-EINGANG", "B-EINGANG", "C-EINGANG", "D-EINGANG", "EING\xE4NGE"};

bool IsBitPattern(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == 'O' || c == 'I' || c == 'T' || c == 'X'; });
}

}  // namespace

bool IsValueOperand(std::string_view text) {
    const std::string upper = UpperAscii(text);
    if (std::find(kValueNames.begin(), kValueNames.end(), upper) != kValueNames.end()) return true;
    // "0" is the one spelling of zero allowed: "00" or "+0" are refused.
    if (upper == "0") return true;
    if (const auto number = ParseWholeNumber(upper); number && *number >= 1 && *number <= 255) return true;
    return IsBitPattern(upper);
}

}  // namespace movrant::editor
