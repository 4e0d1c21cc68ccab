/*
 * Connects a non-blocking sequenced-packet Unix socket, retrying connect() against one deadline
 * until it succeeds, meets a hard error or runs out of time. It then makes the descriptor blocking
 * and gives sends and receives that same limit. SetTimeout splits milliseconds into the timeval
 * those options take.
 */
#include "hardware/usb/timed_unix_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hardware/usb/deadline.h"

namespace movrant::hw {
namespace {

void SetTimeout(int fd, int option, int ms) {
    timeval tv{};
    // For example, 1500 ms gives tv_sec 1 and tv_usec 500000.
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

}  // namespace

int ConnectUnixSocket(const std::string& path, int timeoutMs) {
    sockaddr_un address{};
    // sun_path must also hold the terminating NUL, so a path exactly its size is refused too.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    const auto deadline = DeadlineIn(timeoutMs);
    for (;;) {
        // EISCONN means an attempt still in progress from an earlier pass has completed.
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN) break;
        const int error = errno;
        if (error != EAGAIN && error != EINPROGRESS && error != EALREADY && error != EINTR) {
            close(fd);
            errno = error;
            return -1;
        }
        if (MsLeft(deadline) == 0) {
            close(fd);
            errno = ETIMEDOUT;
            return -1;
        }
        // A full listen queue gives EAGAIN at once: try again shortly.
        pollfd p{fd, POLLOUT, 0};
        (void)poll(&p, 1, std::min(10, MsLeft(deadline)));
    }
    // Later reads and writes block, bounded only by the socket time-outs set next.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    SetTimeout(fd, SO_RCVTIMEO, timeoutMs);
    SetTimeout(fd, SO_SNDTIMEO, timeoutMs);
    return fd;
}

}  // namespace movrant::hw
