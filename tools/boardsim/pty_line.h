#pragma once
// The pseudo-terminal an emulated serial board sits on, shared by the boards
// of movrant-boardsim and the emulated Uno: the host opens the slave end like
// a real port, the board reads and writes the master end.
#include <termios.h>

#include <optional>
#include <string>

namespace movrant::boardsim {

// Closes `fd` when it is open and marks it closed.
void CloseFd(int& fd);

struct PtyEnds {
    int master = -1;
    int slave = -1;  // held open so the line stays up while the host reopens it
    std::string path;  // the device the host opens, e.g. /dev/pts/7
};

// A new pseudo-terminal, its slave end raw from the start so nothing the host
// sends before it sets its own line mode is echoed back as if the board had
// answered; at `speed` when one is given. The slave end is -1 when it could
// not be opened. Throws std::runtime_error when no pseudo-terminal is free.
PtyEnds OpenRawPty(std::optional<speed_t> speed = std::nullopt);

// The line setting the host gave the slave end, which on Linux the master
// reports. Baud 0 is a speed no board knows.
struct PtyLineSetting {
    int baud = 0;
    int dataBits = 8;
    int stopBits = 1;
    bool parity = false;
    bool oddParity = false;
};
// Nothing when the master is closed or cannot be read.
std::optional<PtyLineSetting> HostLineOn(int master);

}  // namespace movrant::boardsim
