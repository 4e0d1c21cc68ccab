#pragma once
// One step of a control program: at most one line of the program list is
// executed per call. The runner (window) or the command-line loop calls it
// again and again, pausing for the step delay in between.
#include "program/run_context.h"

namespace movrant {

// Executes the line at Interp().CurrentLine (or waits on a pending "Warte")
// and returns true while the run goes on, false once it has ended: after
// "ENDE.", after the last line, when the current line lies outside the list,
// or on a block fault (Interp().Fault tells which).
bool ExecuteStep(RunContext& context);

}  // namespace movrant
