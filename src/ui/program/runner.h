#pragma once
// The one runner of control programs in the window. Its pacing thread asks for
// one step after another; each step runs the interpreter on the UI thread
// against the page's program list ListBox1 and output window Memo1. When the
// program ends itself, the step puts the run controls back: run position 0,
// "&Start" on ButtonRUN, the list's pop-up menu PopupMenu1 available again.
#include <memory>

#include "program/key_state_table.h"
#include "program/run_context.h"
#include "ui/program/list_box_program.h"
#include "ui/program/memo_output.h"
#include "ui/program/pacing_thread.h"
#include "ui/program/system_beeper.h"

namespace movrant {

class ProgramPage;

class Runner {
public:
    // Uses the page's Memo1, ListBox1, ButtonRUN and PopupMenu1, which must
    // outlive it. Created suspended: nothing runs before Resume().
    explicit Runner(ProgramPage& page);

    void Resume() { pacer_.Resume(); }
    void Suspend() { pacer_.Suspend(); }
    bool Suspended() const { return pacer_.Suspended(); }
    // Ends the pacing thread for good (the window is going away).
    void Terminate() { pacer_.Terminate(); }

    // One step of the interpreter (UI thread).
    void Step();

    // What "Tastendruck" looks at; the window's key events fill it.
    KeyStateTable& Keys() { return keys_; }
    std::uint64_t StepsRun() const { return pacer_.StepsRun(); }

private:
    void ReportFault();

    ProgramPage& page_;
    ListBoxProgram program_;
    MemoOutput output_;
    SystemBeeper beeper_;
    KeyStateTable keys_;
    RunContext context_;
    PacingThread pacer_;  // last: its thread may call Step() as soon as it exists
};

}  // namespace movrant
