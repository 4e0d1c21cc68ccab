#pragma once
// Finding the attached board: USB first, then the seven serial probes on COM1
// to COM50. The first board found is taken; while Ctrl is held every board
// found asks "Übernehmen?" first, and "No" lets the search go on.
#include "hardware/core/device_kind.h"

namespace movrant::hw {

inline constexpr int kLastSearchedComPort = 50;

// The whole search; the kind now in force (0: none found, no port left open).
DeviceKind SearchHardware();

// The USB part: the number of the CompuLAB USB device taken, 256 for the
// humidity card, or -1. The CompuLAB USB scan runs only in simulation.
int SearchUsb();

}  // namespace movrant::hw
