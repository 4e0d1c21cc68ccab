#pragma once
// Everything a step needs from outside the interpreter, handed in by the front
// end. The window builds one when it creates its runner and passes it with
// every step; the command-line tool builds one per run.
#include "program/beeper.h"
#include "program/key_state_table.h"
#include "program/output_window.h"
#include "program/program_hardware.h"
#include "program/program_list_view.h"

namespace movrant {

struct RunContext {
    ProgramListView& program;
    OutputWindow& output;
    ProgramHardware& hardware;
    KeyStateTable& keys;
    Beeper& beeper;
    // The user's decimal separator, used for clock values in written text.
    char decimalSeparator = ',';
};

}  // namespace movrant
