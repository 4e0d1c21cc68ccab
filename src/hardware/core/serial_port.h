#pragma once
// The serial device as the hardware layer needs it. The real implementation
// sits on Qt SerialPort (hardware/qt_serial_port.*); tests script one in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace movrant::hw {

struct LineSettings {
    std::int32_t baud = 9600;
    char parity = 'N';  // 'N', 'E', 'O', 'M', 'S'
    int dataBits = 8;
    int stopBits = 1;
};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual bool Configure(const LineSettings& settings) = 0;
    // Read time-out for one byte and write time-out, in milliseconds.
    virtual bool SetTimeouts(int readMs, int writeMs) = 0;
    virtual void ClearErrors() = 0;
    // Modem lines; a device without them (a pseudo-terminal) may refuse.
    virtual bool SetDtr(bool on) = 0;
    virtual bool SetRts(bool on) = 0;
    virtual bool WriteByte(std::uint8_t byte) = 0;
    // Drops every byte that has arrived and not been read.
    virtual void DiscardInput() = 0;
    // One byte, or -1 when none arrived within the read time-out.
    virtual int ReadByte() = 0;
};

// Opens a device by path, exclusively. Returns null when it cannot be opened.
using SerialPortOpener = std::function<std::unique_ptr<SerialPort>(const std::string& devicePath)>;

// The serial devices of this computer, by path, in the order COM numbers are
// handed out (see port_map.h).
using SerialDeviceLister = std::function<std::vector<std::string>()>;

// The front end's main() installs the platform's serial ports (see
// qt_serial_port.h). While none are installed no device opens and none is listed.
void InstallSerialBackend(SerialPortOpener opener, SerialDeviceLister lister);
std::unique_ptr<SerialPort> OpenSerialDevice(const std::string& devicePath);
std::vector<std::string> ListSerialDevices();

}  // namespace movrant::hw
