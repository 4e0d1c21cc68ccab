#include "hardware/serial_link.h"

#include "hardware/hardware_state.h"
#include "hardware/operations.h"

namespace movrant::hw {

int OpenComPort(const std::string& /*mode*/) {
    // Opening real devices arrives with the port map; until then no port opens.
    CloseHardware();
    return 0;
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
    return port->ReadByte();
}

}  // namespace movrant::hw
