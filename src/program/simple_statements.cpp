// The statements that run straight through: outputs, the number register,
// waits, the clock and the output window.
#include <cstdint>
#include <optional>
#include <string>

#include "common/rounding.h"
#include "program/interpreter_state.h"
#include "program/number_text.h"
#include "program/operands.h"
#include "program/program_clock.h"
#include "program/random_numbers.h"
#include "program/statement_actions.h"
#include "program/working_text.h"

namespace movrant::actions {
namespace {

constexpr std::string_view kAnalogInputNames[] = {"A-EINGANG", "B-EINGANG", "C-EINGANG", "D-EINGANG"};

// The computation "Zahl", "A-AUSGANG" and "B-AUSGANG" share: the operator at
// `operatorPosition`, the operand two places behind it, the register as the
// left side. Empty when there is no result (division by zero).
std::optional<std::int32_t> RegisterArithmetic(std::string_view text, std::size_t operatorPosition,
                                               RunContext& context) {
    const std::string_view op = FromPosition(text, operatorPosition, 1);
    const std::string_view operand = FromPosition(text, operatorPosition + 2, 11);
    const std::int32_t reg = Interp().NumberRegister;
    const std::int32_t v = TryPattern(operand) ? ApplyPattern(operand, reg) : EvaluateValue(operand, context.hardware);

    // 64 bits hold every product and difference of two 32-bit values.
    const std::int64_t r = reg;
    std::int64_t result = r;
    switch (op.empty() ? '\0' : op[0]) {
    case '=':
        result = v;
        break;
    case '+':
        result = r + v;
        break;
    case '-':
        result = r - v;
        break;
    case '*':
        result = r * v;
        break;
    case '/':
        if (v == 0) return std::nullopt;
        result = r / v;  // truncates toward zero
        break;
    default:
        break;
    }
    return static_cast<std::int32_t>(result & 0xFF);
}

Flow AnalogOutput(int channel, const Statement& s, RunContext& context) {
    if (const std::optional<std::int32_t> value = RegisterArithmetic(s.text, 11, context)) {
        context.hardware.WriteAnalog(channel, *value);
    }
    return Flow::kGoOn;
}

}  // namespace

Flow SetOneOutput(const Statement& s, RunContext& context) {
    const std::string_view number = FromPosition(s.text, 9, 1);
    if (number.empty()) return Flow::kGoOn;
    // The value begins two characters after the "="; without one the text at
    // the keyword is taken, which names no state.
    const std::size_t eq = s.text.find('=');
    const std::size_t valuePosition = eq == std::string_view::npos ? 2 : eq + 3;
    const std::string_view value = FromPosition(s.text, valuePosition, 10);
    if (value.empty()) return Flow::kGoOn;

    const char n = number[0];
    const int bit = (n >= '0' && n <= '7') ? n - '0' : static_cast<int>(RandomBits(3));
    const int mask = 1 << bit;
    int b = context.hardware.LastOutputs();
    if (IsOffLetter(value[0])) {
        b &= ~mask;
    } else if (IsOnLetter(value[0])) {
        b |= mask;
    } else if (value[0] == 'T') {
        b ^= mask;
    }
    context.hardware.WriteOutputs(b);
    return Flow::kGoOn;
}

Flow SetAllOutputs(const Statement& s, RunContext& context) {
    const std::string_view operand = FromPosition(s.text, 12, 11);
    const std::int32_t b = TryPattern(operand) ? ApplyPattern(operand, context.hardware.LastOutputs())
                                               : EvaluateValue(operand, context.hardware);
    if (b >= 0) context.hardware.WriteOutputs(b % 256);
    return Flow::kGoOn;
}

Flow AnalogOutput1(const Statement& s, RunContext& context) { return AnalogOutput(1, s, context); }
Flow AnalogOutput2(const Statement& s, RunContext& context) { return AnalogOutput(2, s, context); }

Flow NumberRegister(const Statement& s, RunContext& context) {
    if (const std::optional<std::int32_t> value = RegisterArithmetic(s.text, 6, context)) {
        Interp().NumberRegister = *value;
    }
    return Flow::kGoOn;
}

Flow ControlPort(const Statement& s, RunContext& context) {
    const std::string_view v = FromPosition(s.text, 14, 1);
    if (v.empty()) return Flow::kGoOn;
    if (IsOffLetter(v[0])) context.hardware.WriteControlPort(0);
    if (IsOnLetter(v[0])) context.hardware.WriteControlPort(1);
    return Flow::kGoOn;
}

Flow Wait(const Statement& s, RunContext& context) {
    // The seconds stand from position 6 up to the blank in front of "SEKUNDEN".
    const std::size_t unit = s.text.find("SEKUNDEN");
    if (unit == std::string_view::npos || unit <= 6) return Flow::kGoOn;
    std::string seconds(FromPosition(s.text, 6, unit - 6));
    for (char& c : seconds) {
        if (c == ',') c = '.';
    }
    const std::optional<double> value = ParseDecimal(seconds);
    if (!value) return Flow::kGoOn;
    Interp().WaitLengthMs = RoundHalfEven32(*value * 1000.0);
    context.hardware.StartStopwatch();
    return Flow::kGoOn;
}

Flow ClockStart(const Statement&, RunContext&) {
    StartProgramClock();
    return Flow::kGoOn;
}

Flow ClockStop(const Statement&, RunContext&) {
    StopProgramClock();
    return Flow::kGoOn;
}

Flow NewSheet(const Statement&, RunContext& context) {
    context.output.Clear();
    return Flow::kGoOn;
}

Flow SignalTone(const Statement&, RunContext& context) {
    context.beeper.Beep();
    return Flow::kGoOn;
}

Flow Write(const Statement& s, RunContext& context) {
    const std::string_view text = FromPosition(s.text, 10, 100);
    ProgramHardware& hw = context.hardware;
    std::string line;

    // Tests in this order at the current position; a match moves the position
    // past the name, so one pass can take several names back to back.
    auto take = [&](std::string_view name, std::size_t& i) {
        if (text.substr(i).starts_with(name)) {
            i += name.size();
            return true;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t passStart = i;
        if (take("ZAHL", i)) line += std::to_string(Interp().NumberRegister);
        for (int channel = 1; channel <= 4; ++channel) {
            if (take(kAnalogInputNames[channel - 1], i)) line += std::to_string(hw.ReadAnalog(channel));
        }
        if (take("EING\xE4NGE", i)) line += std::to_string(hw.ReadInputs());
        if (take("ZUFALLSWERT", i)) line += std::to_string(RandomBits(8));
        if (take("ZEIT", i)) line += FormatClockValue(ProgramClockSeconds(), context.decimalSeparator);
        if (take("DURCHL\xE4UFE", i)) line += std::to_string(InnermostLoopPasses());
        if (i == passStart) line += text[i++];
    }
    context.output.AppendLine(line);
    return Flow::kGoOn;
}

Flow EndOfProgram(const Statement&, RunContext&) { return Flow::kEndRun; }

}  // namespace movrant::actions
