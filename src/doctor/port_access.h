#pragma once
// Why a serial device may not be usable, found without opening it through the
// serial link: whether it exists, whether this user may read and write it
// (and through which group), which other processes hold it open, and whether
// a plain open and the terminal settings succeed within a time limit. Plain
// POSIX, so it can run on any thread and under any user.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace movrant::hw {

// The German explanation and advice of one check; empty text: nothing wrong.
// Texts are UTF-8, paths in them shown as ShownPath shows them.
struct CheckVerdict {
    bool ok = true;
    std::string text;
    std::string advice;
    // False when the check found the device to be no serial port at all
    // (missing, a file, no terminal): then nobody holding it matters.
    bool maybeSerialPort = true;
};

// The path as the kernel sees it (symbolic links such as /dev/serial/by-id
// resolved), or the path itself when it cannot be resolved.
std::string CanonicalDevicePath(const std::string& path);

// Exists, and is a character device.
CheckVerdict CheckDeviceExists(const std::string& path);

// Whether the calling process may open `path` for reading and writing; if
// not, which group owns it and whether the user is in it (now, or only after
// logging in again).
CheckVerdict CheckDeviceAccess(const std::string& path);

struct PortHolder {
    pid_t pid;
    std::string name;  // the process's command name
};

struct PortHolders {
    // The other processes that have each device open; keys are canonical paths.
    std::map<std::string, std::vector<PortHolder>> byDevice;
    // ModemManager processes whose open files this user may not see.
    std::vector<PortHolder> hiddenModemManagers;
};

// One pass over /proc for all `devices`, as far as /proc lets this user see.
PortHolders FindPortHolders(const std::vector<std::string>& devices);

// For a user who cannot see ModemManager's files: a note (not a problem)
// when it runs and `device` is of the kind it grabs (ttyACM, ttyUSB).
CheckVerdict DescribeHiddenModemManager(const std::string& device, const std::vector<PortHolder>& hidden);

// The holders as a German sentence and the advice (ModemManager named apart).
CheckVerdict DescribeHolders(const std::vector<PortHolder>& holders);

// Opens the device the way a serial port is opened (no controlling terminal,
// non-blocking), asks for its terminal settings and closes it again, all
// within `timeoutMs`. A device that hangs is left to its thread.
CheckVerdict CheckPlainOpen(const std::string& path, int timeoutMs);

}  // namespace movrant::hw
