#pragma once
// Recognising a serial board on COM n by the probe table (probe_table.h).
// Each probe opens the port with its board's line setting, asks one question
// and compares the answer; on a match it takes the board (DeviceKind set, port
// left open, outputs written 0) and returns true. A failing probe leaves its
// port open for the next to close.
#include "hardware/boards/probe_table.h"

namespace movrant::hw {

// One row of the table on COM n.
bool RunSerialProbe(const SerialProbe& probe, int n);

bool ProbeDl410(int n);
bool Probe19200(int n);  // SIOS, C-Control or CompuLAB by the answer to 1, else RSBOX
bool ProbeCControl(int n);
bool ProbeZelle(int n);
bool ProbeCamface(int n);
bool ProbeMbad210(int n);
bool ProbeArduino(int n);  // always shows "Teste jetzt: " + mode first

// The seven probes on COM n in their fixed order; true at the first that takes
// its board.
bool ProbeComPort(int n);

}  // namespace movrant::hw
