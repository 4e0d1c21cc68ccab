/*
 * Stores the opener and lister the front end installs and forwards calls to them. While either
 * function is empty, opening yields null and listing yields an empty vector.
 */
#include "hardware/core/serial_port.h"

namespace movrant::hw {
namespace {

struct Backend {
    SerialPortOpener opener;
    SerialDeviceLister lister;
};

Backend& TheBackend() {
    static Backend backend;
    return backend;
}

}  // namespace

void InstallSerialBackend(SerialPortOpener opener, SerialDeviceLister lister) {
    // A later install replaces both functions at once.
    TheBackend() = Backend{std::move(opener), std::move(lister)};
}

std::unique_ptr<SerialPort> OpenSerialDevice(const std::string& devicePath) {
    const Backend& backend = TheBackend();
    return backend.opener ? backend.opener(devicePath) : nullptr;
}

std::vector<std::string> ListSerialDevices() {
    const Backend& backend = TheBackend();
    return backend.lister ? backend.lister() : std::vector<std::string>{};
}

}  // namespace movrant::hw
