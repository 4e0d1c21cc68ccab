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

// After ConnectBoard: the board in force must have answered once before a
// command reports or records any value of it, since reads bridge bad replies
// with the last good values and a board that never answered has none (the
// window keeps that bridging; a log or a script must not). The serial boards
// answered their probe; a CompuLAB USB device only had to open, so it is
// asked until it answers, within the bad replies its reads would bridge.
//   kExitOk       the board has answered (or is the simulation);
//   kExitFailure  it is there but never answered: a German message on stderr,
//                 the board is let go, and nothing may go to stdout.
int RequireBoardAnswer();

// For a --virtual-clock option: true unless it is asked for with a board
// other than the simulation, which is refused with a message.
bool VirtualClockFitsBoard(bool virtualClock, const std::string& board);

// The entries of MOVRANT_PORTS that are left out, one German line each on stderr.
void ReportPortMapProblems();

}  // namespace movrant::cli
