/*
 * Formats the status-bar text for a search result. The COM port number and the USB device number
 * are read from the current state at the moment of the call.
 */
#include "hardware/search_status_text.h"

#include "hardware/operations.h"
#include "hardware/usb_boards.h"

namespace movrant::hw {
namespace {

std::string OnCom(const char* board) {
    return std::string("Hardware: ") + board + " an Com " + std::to_string(CurrentComPort()) + ".";
}

}  // namespace

std::string SearchStatusText(DeviceKind kind) {
    switch (kind) {
    case kCompuLab:
        return OnCom("CompuLab");
    case kSios:
        return OnCom("SIOS");
    case kDl410:
        return OnCom("Zelle/DL410");
    case kRsBox:
        return OnCom("RSBOX");
    case kCamface:
        return OnCom("Camface");
    case kCompuLabUsb:
        return "Hardware: CompuLab USB#" + UsbDeviceNumberText();
    case kCControl:
        return "Hardware: C-Control an Com" + std::to_string(CurrentComPort()) + ".";
    case kHygroCard:
        return "Hardware: Hygro-Karte USB.";
    case kMbad210:
        return OnCom("MBAD210");
    default:
        // Simulation and every code not listed fall back to the simulation text.
        return kSimulationStatusText;
    }
}

}  // namespace movrant::hw
