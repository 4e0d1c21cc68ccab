#pragma once
// The status-bar text that reports the outcome of a hardware search, shared by
// the window and the command line. Windows-1252.
#include <string>

#include "hardware/core/device_kind.h"

namespace movrant::hw {

inline constexpr const char* kSimulationStatusText = "Hardware: Keine, Simulation";

// The text for `kind` as the search left it: COM port number and USB device
// number are read from the hardware state.
std::string SearchStatusText(DeviceKind kind);

// The same text for a board that is not (or not yet) in force, from its COM
// port number and the USB device number text; reads no hardware state.
std::string StatusTextFor(DeviceKind kind, int comPort, const std::string& usbNumberText);

}  // namespace movrant::hw
