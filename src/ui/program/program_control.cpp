/*
 * Builds the runner first, because the run controls and the key filter use it, and terminates it
 * on destruction.
 */
#include "ui/program/program_control.h"

namespace movrant {

ProgramControl::ProgramControl(ProgramPage& page, QWidget& window)
    : runner_(page), runControls_(page, runner_), commands_(page, window), keyStates_(runner_.Keys()) {}

ProgramControl::~ProgramControl() { runner_.Terminate(); }

}  // namespace movrant
