#pragma once
// The serial ports of this computer through Qt SerialPort. Kept apart from the
// rest of the hardware layer (its own library target) so that nothing else in
// the layer can reach Qt.
#include <memory>
#include <string>
#include <vector>

#include "hardware/core/serial_port.h"

namespace movrant::hw {

// Opens `devicePath` exclusively (a real port or a pseudo-terminal), discarding
// whatever a previous user left in its buffers. Null when it does not open.
std::unique_ptr<SerialPort> OpenQtSerialPort(const std::string& devicePath);

// The serial ports Qt finds, sorted the way COM numbers are handed out.
std::vector<std::string> ListQtSerialPorts();

// Makes these the serial link's ports for the lifetime of the guard: the
// front ends' main() and test fixtures. QSerialPort watches its device with
// socket notifiers, so a QCoreApplication must exist first and outlive the
// guard; on the way out the guard closes whatever board was opened through
// these ports, while Qt is still there to close it.
class ScopedQtSerialBackend {
public:
    ScopedQtSerialBackend();
    ~ScopedQtSerialBackend();
    ScopedQtSerialBackend(const ScopedQtSerialBackend&) = delete;
    ScopedQtSerialBackend& operator=(const ScopedQtSerialBackend&) = delete;
};

}  // namespace movrant::hw
