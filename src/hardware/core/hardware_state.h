#pragma once
// The one process-wide record of the hardware layer. It lives from program
// start to end, is never copied, and is touched only on the UI thread.
#include <cstdint>
#include <memory>
#include <string>

#include "hardware/core/device_kind.h"
#include "hardware/core/serial_port.h"

namespace movrant::hw {

struct HardwareState {
    hw::DeviceKind DeviceKind = kSimulation;
    std::unique_ptr<SerialPort> ComHandle;  // null: no port open
    std::int32_t ComPortNumber = 0;
    std::int32_t LastOutputs = 0;
    std::string UsbDeviceName = "\\\\.\\CompuLABusb_1";
    std::int32_t UsbMissCount = 0;
    std::int32_t LastInputs = 0;
    std::int32_t LastAnalogA = 0;
    std::int32_t LastAnalogB = 0;
    std::uint32_t StopwatchStart = 0;
    // The serial link's own: a read on the open port gave up since the last
    // command, so its answer may still be on the way.
    bool ReplyMissed = false;
};

HardwareState& Hw();

// Back to the program-start values (tests, and nothing else: the program
// itself never resets the record).
void ResetHardwareState();

DeviceKind CurrentDeviceKind();
int CurrentComPort();

// Closes the port in force and falls back to the simulation. Lives with the
// state rather than with the operations so that the serial link below them
// can close a port it lost without reaching up.
void CloseHardware();

}  // namespace movrant::hw
