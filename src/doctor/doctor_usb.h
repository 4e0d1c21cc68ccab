#pragma once
// The connection doctor's look at the two USB boards' stand-ins: the CompuLAB
// USB driver's socket folder and each device socket in it, and the humidity
// card's vendor library. Every step has its own time limit; the library is
// loaded by a helper program in a process of its own (helper_process.h), so
// one that hangs or crashes while loading or in its first call costs the
// doctor a time-out, not the program. Texts are UTF-8.
#include <string>
#include <vector>

#include "doctor/doctor_report.h"

namespace movrant::hw {

// The device sockets "CompuLABusb_<n>" in the USB device folder, by number.
struct UsbSocketEntry {
    int number;
    std::string path;
};
std::vector<UsbSocketEntry> ListUsbSockets(const std::string& folder);

// One device socket: connects, sends the set-up request the search sends when
// it takes the board, and judges the reply.
struct UsbSocketVerdict {
    bool answers = false;  // a well-formed, accepted reply
    FindingKind kind = FindingKind::Problem;
    std::string text;
    std::string advice;
};
UsbSocketVerdict CheckUsbSocket(const std::string& path, int timeoutMs);

// The vendor library of the humidity card, `callCard` false when the card is
// the board in force (then only loading and the functions are checked).
struct LibraryVerdict {
    bool cardFound = false;
    FindingKind kind = FindingKind::Info;
    std::string text;
    std::string advice;
};
LibraryVerdict CheckVendorLibrary(const std::string& path, bool explicitlyNamed, bool callCard, int timeoutMs);

}  // namespace movrant::hw
