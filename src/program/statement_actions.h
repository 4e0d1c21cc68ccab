#pragma once
// The actions behind the keywords of a line, for the step dispatcher. Each
// gets the line as held in the list and its working text, and may move
// CurrentLine to the next line to execute minus one (the step adds one).
#include <string_view>

#include "program/run_context.h"

namespace movrant::actions {

enum class Flow { kGoOn, kEndRun };

struct Statement {
    std::string_view line;  // as held in the program list (tabs included)
    std::string_view text;  // working text
};

// Simple statements.
Flow SetOneOutput(const Statement& s, RunContext& context);
Flow SetAllOutputs(const Statement& s, RunContext& context);
Flow AnalogOutput1(const Statement& s, RunContext& context);
Flow AnalogOutput2(const Statement& s, RunContext& context);
Flow ControlPort(const Statement& s, RunContext& context);
Flow NumberRegister(const Statement& s, RunContext& context);
Flow Wait(const Statement& s, RunContext& context);
Flow ClockStart(const Statement& s, RunContext& context);
Flow ClockStop(const Statement& s, RunContext& context);
Flow NewSheet(const Statement& s, RunContext& context);
Flow SignalTone(const Statement& s, RunContext& context);
Flow Write(const Statement& s, RunContext& context);
Flow EndOfProgram(const Statement& s, RunContext& context);

// Blocks.
Flow LoopStart(const Statement& s, RunContext& context);
Flow LoopEnd(const Statement& s, RunContext& context);
Flow If(const Statement& s, RunContext& context);
Flow Else(const Statement& s, RunContext& context);
Flow EndIf(const Statement& s, RunContext& context);

}  // namespace movrant::actions
