#include "hardware/usb_driver_link.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace movrant::hw {
namespace {

// A driver that hangs must not freeze the window for longer than a serial
// board's missing reply would. Each step of an exchange (connecting, sending,
// receiving) has this much time.
constexpr int kReplyTimeoutMs = 200;

void SetTimeout(int fd, int option, int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

}  // namespace

std::string UsbDeviceFolder() {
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

UsbDriverDevice::UsbDriverDevice(const std::string& deviceName) {
    const std::string path = UsbSocketPath(deviceName);
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // A server that listens but no longer accepts (a stopped emulator, a hung
    // bridge) fills its backlog, and then connect() waits for room. On a
    // Unix-domain socket that wait obeys the send time-out, so it goes first.
    SetTimeout(fd_, SO_SNDTIMEO, kReplyTimeoutMs);
    SetTimeout(fd_, SO_RCVTIMEO, kReplyTimeoutMs);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

UsbDriverDevice::~UsbDriverDevice() {
    if (fd_ >= 0) close(fd_);
}

bool UsbDriverDevice::Control(std::uint32_t code, const UsbInput& input, UsbOutput* output) {
    if (fd_ < 0) return false;
    std::uint8_t request[kUsbRequestSize];
    for (int i = 0; i < 4; ++i) request[i] = static_cast<std::uint8_t>(code >> (8 * i));
    std::memcpy(request + 4, input.data(), input.size());
    if (send(fd_, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) return false;

    std::uint8_t reply[kUsbReplySize];
    if (recv(fd_, reply, sizeof reply, 0) != static_cast<ssize_t>(sizeof reply) || reply[0] != 1) return false;
    if (output) std::memcpy(output->data(), reply + 1, output->size());
    return true;
}

}  // namespace movrant::hw
