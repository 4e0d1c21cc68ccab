#include "program/conditions.h"

#include <cstdint>
#include <optional>

#include "program/interpreter_state.h"
#include "program/number_text.h"
#include "program/operands.h"
#include "program/program_clock.h"

namespace movrant {
namespace {

template <typename T>
bool CompareBy(std::string_view op, T a, T b) {
    if (op.empty()) return false;
    switch (op[0]) {
    case '<':
        return a < b;
    case '=':
        return a == b;
    case '>':
        return a > b;
    default:
        return false;
    }
}

// A value compared with an operand: a pattern operand is applied to the value
// itself, so its "X" letters leave those bits equal and only the rest is tested.
bool CompareWithOperand(std::int32_t a, const std::array<std::string_view, 4>& words, ProgramHardware& hardware) {
    const std::string_view operand = words[2];
    const std::int32_t b = TryPattern(operand) ? ApplyPattern(operand, a) : EvaluateValue(operand, hardware);
    return CompareBy(words[1], a, b);
}

bool StateTest(std::int32_t value, char expected) {
    if (IsOffLetter(expected)) return value == 0;
    if (IsOnLetter(expected)) return value > 0;
    return false;
}

// "EINGANG n = v": bit n of the input byte.
bool InputBitTest(std::int32_t inputs, const std::array<std::string_view, 4>& words) {
    unsigned n = 0;  // kept modulo 32 while reading, which is all the shift uses
    for (char c : words[1]) {
        if (c < '0' || c > '9') break;
        n = (n * 10 + static_cast<unsigned>(c - '0')) % 32;
    }
    const std::int32_t a = inputs & static_cast<std::int32_t>(1u << n);
    return !words[3].empty() && StateTest(a, words[3][0]);
}

// "STARTTASTER = v", "STEUERPORT = v": the character two places after the "=".
bool PortStateTest(std::int32_t value, std::string_view condition) {
    const std::size_t eq = condition.find('=');
    if (eq == std::string_view::npos || eq + 2 >= condition.size()) return false;
    return StateTest(value, condition[eq + 2]);
}

// "ZEIT", "DURCHLäUFE": decimal comparison. A decimal comma is taken as "Warte"
// takes it, so "Zeit > 2,5 Sekunden" works as the editor lets a user type it.
bool DecimalTest(double x, const std::array<std::string_view, 4>& words) {
    std::string operand(words[2]);
    for (char& c : operand) {
        if (c == ',') c = '.';
    }
    const std::optional<double> limit = ParseDecimal(operand);
    return limit && CompareBy(words[1], x, *limit);
}

}  // namespace

std::array<std::string_view, 4> SplitWords(std::string_view condition) {
    std::array<std::string_view, 4> words{};
    std::size_t i = 0;
    while (i < condition.size() && condition[i] == ' ') ++i;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::size_t start = i;
        while (i < condition.size() && condition[i] != ' ') ++i;
        words[w] = condition.substr(start, i - start);
        if (i >= condition.size() || w + 1 == words.size()) break;
        while (i < condition.size() && condition[i] == ' ') ++i;
    }
    return words;
}

bool EvaluateCondition(std::string_view condition, RunContext& context) {
    const std::array<std::string_view, 4> words = SplitWords(condition);
    const std::string_view kind = words[0];
    ProgramHardware& hw = context.hardware;

    if (kind == "TASTENDRUCK") return context.keys.KeyPressed();
    if (kind == "ZAHL") return CompareWithOperand(Interp().NumberRegister, words, hw);
    if (kind.size() == 9 && kind.substr(1) == "-EINGANG" && kind[0] >= 'A' && kind[0] <= 'D') {
        const std::int32_t a = hw.ReadAnalog(kind[0] - 'A' + 1);  // read before the operand
        return CompareWithOperand(a, words, hw);
    }
    if (kind == "EING\xE4NGE") return CompareWithOperand(hw.ReadInputs(), words, hw);
    if (kind == "EINGANG") return InputBitTest(hw.ReadInputs(), words);
    if (kind == "STARTTASTER") return PortStateTest(hw.ReadStartButton(), condition);
    if (kind == "STEUERPORT") return PortStateTest(hw.ReadControlPort(), condition);
    if (kind == "ZEIT") return DecimalTest(ProgramClockSeconds(), words);
    if (kind == "DURCHL\xE4UFE") return DecimalTest(InnermostLoopPasses(), words);
    return false;
}

}  // namespace movrant
