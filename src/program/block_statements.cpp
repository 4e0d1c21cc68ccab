// "Wiederhole" ... "Bis" and "Wenn" ... "Sonst" ... "EndeWenn". There is no
// parse of the program: a loop remembers its first body line on a stack, and
// an if block finds its "Sonst" and "EndeWenn" by scanning forward for a line
// with the same number of tabs.
#include <cstdint>
#include <limits>

#include "program/conditions.h"
#include "program/interpreter_state.h"
#include "program/statement_actions.h"
#include "program/working_text.h"

namespace movrant::actions {
namespace {

Flow Fault(RunFault fault) {
    InterpreterState& s = Interp();
    s.Fault = fault;
    s.FaultLine = s.CurrentLine;
    return Flow::kEndRun;
}

// Continues at the first line after the current one with `depth` tabs whose
// working text begins with one of the keywords; ends the run when none follows.
template <typename... Keywords>
Flow JumpForward(RunContext& context, int depth, Keywords... keywords) {
    InterpreterState& s = Interp();
    const int count = context.program.Count();
    for (int j = s.CurrentLine + 1; j < count; ++j) {
        const std::string line = context.program.Line(j);
        if (TabCount(line) == depth && (LineBeginsWith(line, keywords) || ...)) {
            s.CurrentLine = j - 1;
            return Flow::kGoOn;
        }
    }
    return Flow::kEndRun;
}

}  // namespace

Flow LoopStart(const Statement&, RunContext&) {
    InterpreterState& s = Interp();
    if (s.LoopTop + 1 >= InterpreterState::kMaxOpenLoops) return Fault(RunFault::kTooManyLoops);
    ++s.LoopTop;
    const auto top = static_cast<std::size_t>(s.LoopTop);
    s.LoopStart[top] = s.CurrentLine + 1;
    s.LoopPasses[top] = 1;
    return Flow::kGoOn;
}

Flow LoopEnd(const Statement& statement, RunContext& context) {
    InterpreterState& s = Interp();
    // A "Bis" whose "Wiederhole" is gone has no body to return to.
    if (s.LoopTop < 0) return Fault(RunFault::kBisWithoutLoop);
    if (EvaluateCondition(FromPosition(statement.text, 5, 255), context)) {
        --s.LoopTop;
        return Flow::kGoOn;
    }
    const auto top = static_cast<std::size_t>(s.LoopTop);
    if (s.LoopPasses[top] < std::numeric_limits<std::int32_t>::max()) ++s.LoopPasses[top];
    s.CurrentLine = s.LoopStart[top] - 1;
    return Flow::kGoOn;
}

Flow If(const Statement& statement, RunContext& context) {
    if (!statement.text.ends_with("DANN")) return Flow::kGoOn;
    InterpreterState& s = Interp();
    if (s.IfTop >= InterpreterState::kMaxOpenIfs) return Fault(RunFault::kTooManyIfs);

    std::string_view condition = FromPosition(statement.text, 5, 255);
    condition = condition.size() > 5 ? condition.substr(0, condition.size() - 5) : std::string_view{};
    const bool result = EvaluateCondition(condition, context);
    const int depth = TabCount(statement.line);

    ++s.IfTop;
    const auto top = static_cast<std::size_t>(s.IfTop);
    s.IfResult[top] = result;
    s.IfDepth[top] = depth;
    if (result) return Flow::kGoOn;
    return JumpForward(context, depth, "ENDEWENN", "SONST");
}

Flow Else(const Statement& statement, RunContext& context) {
    const InterpreterState& s = Interp();
    const auto top = static_cast<std::size_t>(s.IfTop);
    if (!s.IfResult[top] && TabCount(statement.line) == s.IfDepth[top]) return Flow::kGoOn;
    return JumpForward(context, s.IfDepth[top], "ENDEWENN");
}

Flow EndIf(const Statement&, RunContext&) {
    InterpreterState& s = Interp();
    if (s.IfTop > 0) --s.IfTop;
    return Flow::kGoOn;
}

}  // namespace movrant::actions
