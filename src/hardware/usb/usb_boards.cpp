/*
 * Sends the set-up of the board kind in force: the USB set-up request for CompuLAB, enabling card
 * 0 for the humidity card, nothing for any other kind.
 */
#include "hardware/usb/usb_boards.h"

#include "hardware/core/hardware_state.h"
#include "hardware/usb/usb8ioadd_library.h"

namespace movrant::hw {

void InitDevice() {
    switch (Hw().DeviceKind) {
    case kCompuLabUsb:
        UsbSetupCommand(52, 128);
        break;
    case kHygroCard:
        if (const Usb8IoAdd* lib = Usb8IoAddLibrary()) lib->SetDeviceEnabled(0, 1);
        break;
    default:
        break;
    }
}

}  // namespace movrant::hw
