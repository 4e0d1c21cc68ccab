/*
 * Opens a pseudo-terminal pair with its slave end in raw mode, optionally at a given speed, and
 * later reads back, through the master end, the line settings the host applied. OpenRawPty comes
 * first, and HostLineOn queries the master it returned. CloseFd releases either descriptor and
 * resets it to -1, so calling it again on the same variable does nothing.
 */
#include "boardsim/pty_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace movrant::boardsim {
namespace {

// Only the listed termios speed constants map to a baud number; any other speed, such as B300,
// yields 0, and HostLineOn reports that 0 unchanged.
int BaudOf(speed_t speed) {
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

}  // namespace

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

PtyEnds OpenRawPty(std::optional<speed_t> speed) {
    PtyEnds ends;
    ends.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // On failure the master is closed before throwing, so a caller never receives a half-opened
    // pair.
    if (ends.master < 0 || grantpt(ends.master) != 0 || unlockpt(ends.master) != 0) {
        CloseFd(ends.master);
        throw std::runtime_error("kein Pseudo-Terminal frei");
    }
    ends.path = ptsname(ends.master);
    ends.slave = open(ends.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // If the slave cannot be opened, no exception is raised: the master stays open and slave stays
    // -1.
    if (ends.slave >= 0) {
        termios t{};
        tcgetattr(ends.slave, &t);
        cfmakeraw(&t);
        if (speed) cfsetspeed(&t, *speed);
        tcsetattr(ends.slave, TCSANOW, &t);
    }
    return ends;
}

std::optional<PtyLineSetting> HostLineOn(int master) {
    termios t{};
    if (master < 0 || tcgetattr(master, &t) != 0) return std::nullopt;
    PtyLineSetting line;
    line.baud = BaudOf(cfgetospeed(&t));
    const tcflag_t size = t.c_cflag & CSIZE;
    // Any CSIZE value other than CS5, CS6 or CS7 is reported as 8 data bits.
    line.dataBits = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
    line.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    line.parity = (t.c_cflag & PARENB) != 0;
    // PARODD counts only when PARENB is also set, so oddParity is never true without parity.
    line.oddParity = line.parity && (t.c_cflag & PARODD) != 0;
    return line;
}

}  // namespace movrant::boardsim
