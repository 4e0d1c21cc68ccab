#include "hardware/serial/serial_link.h"

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/serial/mode_text.h"
#include "hardware/serial/port_map.h"

namespace movrant::hw {

int OpenComPort(const std::string& mode) {
    CloseHardware();

    const std::optional<int> number = ComNumberOf(PortNameOf(mode));
    if (!number) return 0;
    const std::optional<std::string> device = CurrentPortMap().DeviceOf(*number);
    if (!device) return 0;
    std::unique_ptr<SerialPort> port = OpenSerialDevice(*device);
    if (!port) return 0;

    port->ClearErrors();
    const std::optional<LineSettings> settings = ParseLineSettings(SettingsOf(mode));
    // A port that refuses its setting is closed right here rather than kept
    // half-configured until the next opening.
    if (!settings || !port->Configure(*settings)) return 0;
    if (!port->SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs)) return 0;
    // Some boards draw power from DTR; RTS stays off until a probe that needs
    // it takes its board. A refusal (no modem lines) is no reason to fail.
    port->SetRts(false);
    port->SetDtr(true);

    HardwareState& hw = Hw();
    hw.ComHandle = std::move(port);
    hw.ComPortNumber = *number;
    hw.ReplyMissed = false;
    return 1;
}

void SendByte(int value) {
    SerialPort* port = Hw().ComHandle.get();
    if (!port) return;
    port->ClearErrors();
    port->WriteByte(static_cast<std::uint8_t>(value & 0xFF));
    WaitMs(2);
}

int ReceiveByte() {
    SerialPort* port = Hw().ComHandle.get();
    if (!port) return -1;
    port->ClearErrors();
    const int byte = port->ReadByte();
    if (byte < 0) Hw().ReplyMissed = true;
    return byte;
}

void DiscardWaitingInput() {
    HardwareState& hw = Hw();
    SerialPort* port = hw.ComHandle.get();
    if (!port) return;
    // A board that answers after the time-out would slip its late answer in
    // behind the next command. Giving it one more time-out to arrive and go
    // means a late answer counts as none, never as the next one.
    if (hw.ReplyMissed) WaitMs(kReadTimeoutMs);
    hw.ReplyMissed = false;
    port->DiscardInput();
}

void SetComDtr(bool on) {
    if (SerialPort* port = Hw().ComHandle.get()) port->SetDtr(on);
}

void SetComRts(bool on) {
    if (SerialPort* port = Hw().ComHandle.get()) port->SetRts(on);
}

}  // namespace movrant::hw
