/*
 * Keeps the single hardware record as a function-local static, with small readers and a close that
 * returns it to the simulation.
 */
#include "hardware/core/hardware_state.h"

namespace movrant::hw {

HardwareState& Hw() {
    static HardwareState state;
    return state;
}

void ResetHardwareState() { Hw() = HardwareState{}; }

DeviceKind CurrentDeviceKind() { return Hw().DeviceKind; }

int CurrentComPort() { return Hw().ComPortNumber; }

void CloseHardware() {
    HardwareState& hw = Hw();
    // The port object, its number and the kind are cleared together, so the record is never left
    // naming a port that is gone.
    hw.ComHandle.reset();
    hw.ComPortNumber = 0;
    hw.DeviceKind = kSimulation;
}

}  // namespace movrant::hw
