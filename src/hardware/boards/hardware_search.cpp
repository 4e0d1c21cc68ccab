#include "hardware/boards/hardware_search.h"

#include <string>

#include "hardware/boards/serial_probes.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/serial/port_map.h"
#include "hardware/usb/usb_boards.h"

namespace movrant::hw {
namespace {

constexpr int kLastUsbDeviceNumber = 254;

}  // namespace

int SearchUsb() {
    HardwareState& hw = Hw();
    if (hw.DeviceKind == kSimulation) {
        for (int n = 0; n <= kLastUsbDeviceNumber; ++n) {
            PutUsbDeviceNumber(n);
            if (!UsbDeviceOpens(hw.UsbDeviceName)) continue;
            if (!UserTakesBoard("CompuLAB-USB#" + std::to_string(n))) continue;
            hw.DeviceKind = kCompuLabUsb;
            InitDevice();
            return n;
        }
    }
    if (!HygroCardOpens() || !UserTakesBoard("Hygro-Karte-USB")) return -1;
    hw.DeviceKind = kHygroCard;
    InitDevice();
    return kHygroCard;
}

DeviceKind SearchHardware() {
    // Serial adapters come and go; number them afresh for every search.
    RefreshPortMap();

    const int usb = SearchUsb();
    if (usb == kHygroCard) {
        Hw().DeviceKind = kHygroCard;
        return kHygroCard;
    }
    if (usb >= 0) {
        // Also overrides the simulation a refused set-up request fell back to.
        Hw().DeviceKind = kCompuLabUsb;
        return kCompuLabUsb;
    }
    for (int n = 1; n <= kLastSearchedComPort; ++n) {
        if (ProbeComPort(n)) return Hw().DeviceKind;
    }
    // The last failing probe's port is of no use to anyone; let it go.
    CloseHardware();
    return kSimulation;
}

}  // namespace movrant::hw
