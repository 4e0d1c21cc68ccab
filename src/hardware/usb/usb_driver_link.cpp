/*
 * Opens a CompuLAB USB device as the Unix-domain socket named after it, and carries each I/O
 * control request as one fixed-size message and one reply. UsbSocketPath maps the device name into
 * UsbDeviceFolder. The constructor connects with the time-out, Control does one exchange, and the
 * destructor closes the descriptor.
 */
#include "hardware/usb/usb_driver_link.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "hardware/usb/timed_unix_socket.h"

namespace movrant::hw {
namespace {

// A driver that hangs must not freeze the window for longer than a serial
// board's missing reply would. Each step of an exchange (connecting, sending,
// receiving) has this much time.
constexpr int kReplyTimeoutMs = 200;

}  // namespace

std::string UsbDeviceFolder() {
    // An empty MOVRANT_USB_DIR counts as unset. Without either variable the folder is per user,
    // e.g. /tmp/movrant-1000 for uid 1000.
    if (const char* dir = std::getenv(kUsbDirVariable); dir && *dir) return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        return std::string(runtime) + "/movrant";
    }
    return "/tmp/movrant-" + std::to_string(getuid());
}

std::string UsbSocketPath(const std::string& deviceName) {
    const std::size_t slash = deviceName.rfind('\\');
    return UsbDeviceFolder() + "/" + (slash == std::string::npos ? deviceName : deviceName.substr(slash + 1));
}

UsbDriverDevice::UsbDriverDevice(const std::string& deviceName)
    : fd_(ConnectUnixSocket(UsbSocketPath(deviceName), kReplyTimeoutMs)) {}

UsbDriverDevice::~UsbDriverDevice() {
    if (fd_ >= 0) close(fd_);
}

bool UsbDriverDevice::Control(std::uint32_t code, const UsbInput& input, UsbOutput* output) {
    if (fd_ < 0) return false;
    std::uint8_t request[kUsbRequestSize];
    // Little-endian on any host: code 0x12345678 becomes the bytes 78 56 34 12.
    for (int i = 0; i < 4; ++i) request[i] = static_cast<std::uint8_t>(code >> (8 * i));
    std::memcpy(request + 4, input.data(), input.size());
    if (send(fd_, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) return false;

    std::uint8_t reply[kUsbReplySize];
    // A reply of any other length, or a refusal byte, leaves output untouched.
    if (recv(fd_, reply, sizeof reply, 0) != static_cast<ssize_t>(sizeof reply) || reply[0] != 1) return false;
    if (output) std::memcpy(output->data(), reply + 1, output->size());
    return true;
}

}  // namespace movrant::hw
