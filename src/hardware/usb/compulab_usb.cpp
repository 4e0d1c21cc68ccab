#include "hardware/usb/compulab_usb.h"

#include <optional>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/usb/usb_boards.h"
#include "hardware/usb/usb_driver_link.h"

namespace movrant::hw {
namespace {

constexpr std::uint32_t kSetupRequest = 4;
constexpr std::uint32_t kExchangeRequest = 8;
constexpr std::uint8_t kValidReplyMark = 66;  // 'B'
constexpr const char* kDevicePrefix = "\\\\.\\CompuLABusb_";

std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// One exchange carrying the output byte; the reply when it is valid.
std::optional<UsbOutput> Exchange(int outputs) {
    UsbDriverDevice device(Hw().UsbDeviceName);
    UsbOutput reply{};
    if (!device.Control(kExchangeRequest, {6, LowByte(outputs), 0, 0}, &reply) || reply[0] != kValidReplyMark) {
        return std::nullopt;
    }
    return reply;
}

// USB hiccups are common on school computers, so a few bad replies in a row
// are bridged; the eleventh counts as a lost board.
bool BridgeBadReply() {
    HardwareState& hw = Hw();
    if (++hw.UsbMissCount > 10) {
        hw.UsbMissCount = 0;
        return false;
    }
    return true;
}

// Byte 4 carries the fine parts of both values: its low nibble for A, its
// quotient by 15 for B.
int AnalogA(const UsbOutput& r) { return ((r[4] & 15) + r[2] * 4 + 1) / 4; }
int AnalogB(const UsbOutput& r) { return (r[4] / 15 + r[3] * 4 + 1) / 4; }

}  // namespace

int CompuLabUsbReadAnalog(int channel) {
    HardwareState& hw = Hw();
    // Every channel makes the exchange, which also refreshes the outputs.
    if (const std::optional<UsbOutput> reply = Exchange(hw.LastOutputs)) {
        hw.LastAnalogA = AnalogA(*reply);
        hw.LastAnalogB = AnalogB(*reply);
        hw.UsbMissCount = 0;
    } else if (!BridgeBadReply()) {
        // The board has only A and B; C and D read 0 and never fail.
        return (channel == 1 || channel == 2) ? -1 : 0;
    }
    if (channel == 1) return hw.LastAnalogA;
    if (channel == 2) return hw.LastAnalogB;
    return 0;
}

int CompuLabUsbReadInputs() {
    HardwareState& hw = Hw();
    if (const std::optional<UsbOutput> reply = Exchange(hw.LastOutputs)) {
        hw.UsbMissCount = 0;
        hw.LastInputs = (*reply)[1];
        return hw.LastInputs;
    }
    return BridgeBadReply() ? hw.LastInputs : -1;
}

void CompuLabUsbWriteOutputs(int value) { (void)Exchange(value); }

void UsbSetupCommand(int a, int b) {
    WaitMs(10);
    {
        UsbDriverDevice device(Hw().UsbDeviceName);
        if (!device.IsOpen()) return;
        if (!device.Control(kSetupRequest, {23, LowByte(a), LowByte(b), 0}, nullptr)) Hw().DeviceKind = kSimulation;
    }
    WaitMs(10);
}

void PutUsbDeviceNumber(int n) {
    std::string& name = Hw().UsbDeviceName;
    const std::size_t underscore = name.find('_');
    name = (underscore == std::string::npos ? std::string(kDevicePrefix) : name.substr(0, underscore + 1)) +
           std::to_string(n);
}

bool UsbDeviceOpens(const std::string& deviceName) { return UsbDriverDevice(deviceName).IsOpen(); }

bool UsbDeviceExists(int n) { return UsbDeviceOpens(kDevicePrefix + std::to_string(n)); }

std::string UsbDeviceNumberText() {
    const std::string& name = Hw().UsbDeviceName;
    const std::size_t underscore = name.find('_');
    return underscore == std::string::npos ? std::string{} : name.substr(underscore + 1, 3);
}

bool SelectUsbDevice(int n) {
    PutUsbDeviceNumber(n);
    if (!UsbDeviceOpens(Hw().UsbDeviceName)) return false;
    if (!UserTakesBoard("CompuLAB-USB#" + std::to_string(n))) return false;
    Hw().DeviceKind = kCompuLabUsb;
    InitDevice();
    return true;
}

}  // namespace movrant::hw
