#pragma once
// Choosing the hardware on the command line. main() has installed the
// computer's serial ports and the command line's answers beforehand.
#include <string>

namespace movrant::cli {

// The value of a --board option: "sim" (the default: nothing to do),
// "search" (the whole hardware search) or "COMn" (the seven probes on that
// one port, in their order). The outcome, as the window's status bar would
// show it, goes to standard error. False, with a message, for any other value.
bool ApplyBoardOption(const std::string& value);

}  // namespace movrant::cli
