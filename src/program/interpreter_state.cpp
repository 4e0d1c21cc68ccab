/*
 * Holds the single interpreter record as a function-local static and offers small setters and
 * queries on it, plus the German fault texts.
 */
#include "program/interpreter_state.h"

namespace movrant {

InterpreterState& Interp() {
    // Created on the first call; every caller then shares this one object.
    static InterpreterState state;
    return state;
}

void ResetRunPosition(std::int32_t line) {
    InterpreterState& s = Interp();
    s.CurrentLine = line;
    s.MarkedLine = line;
}

void SetStepDelay(std::int32_t milliseconds) { Interp().StepDelayMs.store(milliseconds, std::memory_order_relaxed); }

void SetMarkLines(bool flag) { Interp().MarkLines = flag; }

std::int32_t InnermostLoopPasses() {
    const InterpreterState& s = Interp();
    // LoopTop is -1 while no loop is open; the upper bound keeps the index inside the 100-entry
    // pass table.
    if (s.LoopTop < 0 || s.LoopTop >= InterpreterState::kMaxOpenLoops) return 0;
    return s.LoopPasses[static_cast<std::size_t>(s.LoopTop)];
}

void ResetInterpreterState() {
    InterpreterState& s = Interp();
    // Assigning through the base resets every plain field at once; the atomic delay cannot be
    // assigned this way, so it is stored separately.
    static_cast<InterpreterFields&>(s) = InterpreterFields{};
    s.StepDelayMs.store(InterpreterState::kInitialStepDelayMs);
}

std::string_view RunFaultText(RunFault fault) {
    switch (fault) {
    case RunFault::kBisWithoutLoop:
        return "\x84" "Bis\x93 ohne offenes \x84" "Wiederhole\x93";
    case RunFault::kTooManyLoops:
        return "mehr als 100 Schleifen gleichzeitig offen";
    case RunFault::kTooManyIfs:
        return "mehr als 100 \x84" "Wenn\x93-Bl\xF6" "cke gleichzeitig offen";
    case RunFault::kNone:
        break;
    }
    return {};
}

}  // namespace movrant
