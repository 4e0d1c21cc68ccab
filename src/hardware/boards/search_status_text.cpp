/*
 * Builds the status-bar line that reports a finished search. SearchStatusText reads the COM port
 * number and the USB device number text from the hardware state, and StatusTextFor does the
 * formatting from values passed in, so a board that is not yet in force can be described the same
 * way.
 */
#include "hardware/boards/search_status_text.h"

#include "hardware/core/hardware_state.h"
#include "hardware/usb/usb_boards.h"

namespace movrant::hw {
namespace {

// Example: OnCom("SIOS", 3) gives "Hardware: SIOS an Com 3.".
std::string OnCom(const char* board, int comPort) {
    return std::string("Hardware: ") + board + " an Com " + std::to_string(comPort) + ".";
}

}  // namespace

std::string SearchStatusText(DeviceKind kind) {
    return StatusTextFor(kind, CurrentComPort(), UsbDeviceNumberText());
}

std::string StatusTextFor(DeviceKind kind, int comPort, const std::string& usbNumberText) {
    switch (kind) {
    case kCompuLab:
        return OnCom("CompuLab", comPort);
    case kSios:
        return OnCom("SIOS", comPort);
    case kDl410:
        return OnCom("Zelle/DL410", comPort);
    case kRsBox:
        return OnCom("RSBOX", comPort);
    case kCamface:
        return OnCom("Camface", comPort);
    case kCompuLabUsb:
        return "Hardware: CompuLab USB#" + usbNumberText;
    case kCControl:
        return "Hardware: C-Control an Com" + std::to_string(comPort) + ".";
    case kHygroCard:
        return "Hardware: Hygro-Karte USB.";
    case kMbad210:
        return OnCom("MBAD210", comPort);
    // kSimulation and any code not listed above, such as a combination of bits, report the
    // simulation text.
    default:
        return kSimulationStatusText;
    }
}

}  // namespace movrant::hw
