#include "hardware/serial/qt_serial_port.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <string>

#include "hardware/core/hardware_state.h"
#include "hardware/serial/port_map.h"

namespace movrant::hw {
namespace {

// Every answer is one or two bytes and read at once. A board that streams
// bytes nobody asked for must not grow the process: once this much waits
// unread, Qt stops taking more from the driver, whose own buffer is small and
// fixed (a real port then drops the excess, a pseudo-terminal holds its writer).
constexpr qint64 kReadBufferBytes = 4096;

class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(const QString& path) : port_(path) {}

    bool Open() {
        port_.setReadBufferSize(kReadBufferBytes);
        if (!port_.open(QIODevice::ReadWrite)) return false;
        port_.clear(QSerialPort::AllDirections);
        return true;
    }

    bool Configure(const LineSettings& s) override {
        return port_.setBaudRate(s.baud) && port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) &&
               port_.setParity(ParityOf(s.parity)) &&
               port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
               port_.setFlowControl(QSerialPort::NoFlowControl);
    }

    bool SetTimeouts(int readMs, int writeMs) override {
        readMs_ = readMs;
        writeMs_ = writeMs;
        return true;
    }

    void ClearErrors() override { port_.clearError(); }

    // A refusal (no modem lines on a pseudo-terminal) leaves the port usable;
    // its error state must not linger into the next transfer.
    bool SetDtr(bool on) override { return ModemLine(port_.setDataTerminalReady(on)); }
    bool SetRts(bool on) override { return ModemLine(port_.setRequestToSend(on)); }

    bool WriteByte(std::uint8_t byte) override {
        const char c = static_cast<char>(byte);
        if (port_.write(&c, 1) != 1) return false;
        // Straight to the device when it has room, which it nearly always has.
        port_.flush();
        if (port_.bytesToWrite() == 0) return true;
        if (port_.waitForBytesWritten(writeMs_) && port_.bytesToWrite() == 0) return true;
        // A byte that could not go out in time is lost, as on a real port.
        port_.clear(QSerialPort::Output);
        return false;
    }

    // Qt's buffer and the driver's both.
    void DiscardInput() override { port_.clear(QSerialPort::Input); }

    int ReadByte() override {
        const QDeadlineTimer deadline(readMs_);
        while (port_.bytesAvailable() == 0) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || !port_.waitForReadyRead(static_cast<int>(left))) {
                // Time-out, or the device went away (a hung-up line fails at once).
                if (port_.bytesAvailable() == 0) return -1;
            }
        }
        char c = 0;
        return port_.read(&c, 1) == 1 ? static_cast<std::uint8_t>(c) : -1;
    }

private:
    static QSerialPort::Parity ParityOf(char parity) {
        switch (parity) {
        case 'E':
            return QSerialPort::EvenParity;
        case 'O':
            return QSerialPort::OddParity;
        case 'M':
            return QSerialPort::MarkParity;
        case 'S':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
        }
    }

    bool ModemLine(bool done) {
        if (!done) port_.clearError();
        return done;
    }

    QSerialPort port_;
    int readMs_ = 210;
    int writeMs_ = 30;
};

}  // namespace

std::unique_ptr<SerialPort> OpenQtSerialPort(const std::string& devicePath) {
    auto port = std::make_unique<QtSerialPort>(QString::fromStdString(devicePath));
    if (!port->Open()) return nullptr;
    return port;
}

std::vector<std::string> ListQtSerialPorts() {
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        devices.push_back(info.systemLocation().toStdString());
    }
    return SortSerialDevices(std::move(devices));
}

ScopedQtSerialBackend::ScopedQtSerialBackend() { InstallSerialBackend(OpenQtSerialPort, ListQtSerialPorts); }

ScopedQtSerialBackend::~ScopedQtSerialBackend() {
    CloseHardware();
    InstallSerialBackend(nullptr, nullptr);
}

}  // namespace movrant::hw
