#pragma once
// Choosing the hardware on the command line. main() has installed the
// computer's serial ports and the command line's answers beforehand.
#include <string>

namespace movrant::cli {

// The rule of every --board option: "sim" (the default) asks for the
// simulation; "search" (the whole hardware search) and "COMn" (the seven
// probes on that one port, in their order) ask for a board. Returns
//   kExitOk       the board asked for is in force (its status text on stderr);
//   kExitFailure  search or COMn found no board: a German message on stderr,
//                 and the command must end without writing to stdout, since a
//                 script would take the simulation's values for the board's;
//   kExitRefused  any other value, with a message.
int ConnectBoard(const std::string& value);

// For a --virtual-clock option: true unless it is asked for with a board
// other than the simulation, which is refused with a message.
bool VirtualClockFitsBoard(bool virtualClock, const std::string& board);

// The entries of MOVRANT_PORTS that are left out, one German line each on stderr.
void ReportPortMapProblems();

}  // namespace movrant::cli
