/*
 * Takes a snapshot of the hardware state's board kind, its open COM port with that port's mapped
 * device, and the CompuLAB USB device name.
 */
#include "doctor/board_in_force.h"

#include "hardware/core/hardware_state.h"
#include "hardware/serial/port_map.h"

namespace movrant::hw {

BoardInForce CurrentBoardInForce() {
    const HardwareState& hw = Hw();
    BoardInForce b;
    b.kind = hw.DeviceKind;
    // Without an open handle, comPort stays 0 and comDevice stays empty.
    if (hw.ComHandle) {
        b.comPort = hw.ComPortNumber;
        if (const std::optional<std::string> device = CurrentPortMap().DeviceOf(hw.ComPortNumber)) b.comDevice = *device;
    }
    if (hw.DeviceKind == kCompuLabUsb) b.usbDeviceName = hw.UsbDeviceName;
    return b;
}

}  // namespace movrant::hw
