#pragma once
// Everything that makes the "Programm" page work inside the main window: the
// runner with its run controls, the program file commands, and the key states
// a running program's "Tastendruck" sees. The window creates one when it is
// created and keeps it for its lifetime.
#include <memory>

#include "ui/program/key_state_filter.h"
#include "ui/program/program_commands.h"
#include "ui/program/run_controls.h"
#include "ui/program/runner.h"

class QWidget;

namespace movrant {

class ProgramPage;

class ProgramControl {
public:
    // The runner starts suspended. `window` carries the caption and parents
    // the dialogs; it and the page must outlive this.
    ProgramControl(ProgramPage& page, QWidget& window);
    // Ends the runner's thread before anything it uses goes away.
    ~ProgramControl();

    ProgramControl(const ProgramControl&) = delete;
    ProgramControl& operator=(const ProgramControl&) = delete;

    Runner& runner() { return runner_; }
    RunControls& runControls() { return runControls_; }
    ProgramCommands& commands() { return commands_; }

    // The window is closing: the runner stops for good, also in mid-run.
    void Terminate() { runner_.Terminate(); }

private:
    Runner runner_;
    RunControls runControls_;
    ProgramCommands commands_;
    KeyStateFilter keyStates_;
};

}  // namespace movrant
