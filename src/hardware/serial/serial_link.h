#pragma once
// The one serial link all RS232 boards share, over HardwareState::ComHandle.
#include <string>

namespace movrant::hw {

// Time-outs of every serial port: a read gives up after 200 ms plus 10 ms per
// byte, a write after 20 ms plus 10 ms per byte. All transfers are one byte.
inline constexpr int kReadTimeoutMs = 210;
inline constexpr int kWriteTimeoutMs = 30;

// Opens and configures the port named by a mode text such as "COM3:19200,N,8,2".
// 1 on success, 0 on failure. Always closes the previous port first.
int OpenComPort(const std::string& mode);

// Sends the low 8 bits, then pauses 2 ms; with no port open, does nothing at once.
void SendByte(int value);

// One byte (0..255), or -1 when none arrives in time or no port is open.
int ReceiveByte();

// Drops whatever the open port has received and nobody has read yet. After a
// read that gave up, first waits one read time-out for the late answer, so
// that it is dropped too. Called before the first byte of each operation.
void DiscardWaitingInput();

// The modem lines of the open port; nothing when none is open. A device
// without modem lines (a pseudo-terminal) refuses quietly.
void SetComDtr(bool on);
void SetComRts(bool on);

}  // namespace movrant::hw
