#include "program/interpreter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "program/interpreter_state.h"
#include "program/statement_actions.h"
#include "program/working_text.h"

namespace movrant {
namespace {

using actions::Flow;
using Action = Flow (*)(const actions::Statement&, RunContext&);

struct Keyword {
    std::string_view text;
    Action action;
};

// The first keyword the working text begins with names the statement, so the
// order matters where one keyword could begin another line's text.
constexpr std::array<Keyword, 18> kKeywords = {{
    {"AUSGANG", actions::SetOneOutput},
    {"AUSG\xE4NGE", actions::SetAllOutputs},
    {"A-AUSGANG", actions::AnalogOutput1},
    {"B-AUSGANG", actions::AnalogOutput2},
    {"STEUERPORT", actions::ControlPort},
    {"ZAHL", actions::NumberRegister},
    {"WARTE", actions::Wait},
    {"UHR START", actions::ClockStart},
    {"UHR STOP", actions::ClockStop},
    {"NEUES BLATT", actions::NewSheet},
    {"SIGNALTON", actions::SignalTone},
    {"SCHREIBE", actions::Write},
    {"WIEDERHOLE", actions::LoopStart},
    {"BIS", actions::LoopEnd},
    {"WENN", actions::If},
    {"SONST", actions::Else},
    {"ENDEWENN", actions::EndIf},
    {"ENDE.", actions::EndOfProgram},
}};

// Line 0 starts a run: register, clock and block stacks start empty, and keys
// pressed before the start are used up so they do not count as a key press
// of the program.
void StartRun(RunContext& context) {
    InterpreterState& s = Interp();
    s.NumberRegister = 0;
    s.ClockValue = 0.0;
    s.ClockRunning = false;
    s.LoopTop = -1;
    s.IfTop = 0;
    s.Fault = RunFault::kNone;
    for (int i = 0; i < 100; ++i) (void)context.keys.KeyPressed();
}

void MarkCurrentLine(RunContext& context) {
    InterpreterState& s = Interp();
    if (s.MarkLines) {
        context.program.SelectLine(s.CurrentLine);
        if (s.MarkedLine != s.CurrentLine) context.program.DeselectLine(s.MarkedLine);
    }
    s.MarkedLine = s.CurrentLine;
}

}  // namespace

bool ExecuteStep(RunContext& context) {
    InterpreterState& s = Interp();

    // A pending wait is polled, not slept: the step that finds it over runs no line.
    if (s.WaitLengthMs != 0) {
        if (static_cast<std::int64_t>(context.hardware.StopwatchElapsed()) < s.WaitLengthMs) return true;
        s.WaitLengthMs = 0;
        return true;
    }
    if (s.CurrentLine == 0) StartRun(context);

    // The list may have been shortened or emptied while the run was paused.
    if (s.CurrentLine < 0 || s.CurrentLine >= context.program.Count()) return false;

    const std::string line = context.program.Line(s.CurrentLine);
    const std::string text = MakeWorkingText(line);
    MarkCurrentLine(context);

    Flow flow = Flow::kGoOn;
    for (const Keyword& k : kKeywords) {
        if (std::string_view(text).starts_with(k.text)) {
            flow = k.action(actions::Statement{line, text}, context);
            break;
        }
    }
    ++s.CurrentLine;
    return flow == Flow::kGoOn && s.CurrentLine < context.program.Count();
}

}  // namespace movrant
