#pragma once
// The board this program has in force, as the connection doctor is told of
// it: a copy taken on the thread that owns the hardware state, before the
// doctor starts. The doctor reads the hardware state nowhere else, so it may
// run on any thread while the window goes on reading that board.
#include <string>

#include "hardware/core/device_kind.h"

namespace movrant::hw {

struct BoardInForce {
    DeviceKind kind = kSimulation;
    int comPort = 0;
    std::string comDevice;      // the device of the open port, "" when none
    std::string usbDeviceName;  // the CompuLAB USB device in force, when kind is 64
};

// Call on the thread that owns the hardware state.
BoardInForce CurrentBoardInForce();

}  // namespace movrant::hw
