#pragma once
// The hardware layer on the command line: the computer's serial ports, and a
// HardwareUi that never holds Ctrl and writes the "Teste jetzt: " notices to
// standard error instead of waiting for a box to be closed.
#include <string>

namespace movrant::cli {

// Call once before the first hardware access of a command.
void PrepareHardwareAccess();

// The value of a --board option: "sim" (the default: nothing to do),
// "search" (the whole hardware search) or "COMn" (the seven probes on that
// one port, in their order). The outcome, as the window's status bar would
// show it, goes to standard error. False, with a message, for any other value.
bool ApplyBoardOption(const std::string& value);

}  // namespace movrant::cli
