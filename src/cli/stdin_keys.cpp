/*
 * Each Poll drains whatever bytes standard input holds, counting each as a pending press, then
 * hands on at most one press, and only when the key's state in the table is 0.
 */
#include "cli/stdin_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace movrant::cli {

void StdinKeys::Poll() {
    while (open_) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, 0) <= 0) break;
        if (fd.revents & POLLNVAL) {
            open_ = false;
            break;
        }
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // Only EINTR keeps input open; end of file or another error closes it.
            open_ = n < 0 && errno == EINTR;
            break;
        }
        pending_ += static_cast<std::uint64_t>(n);
    }
    if (pending_ > 0 && keys_.State(kKeyCode) == 0) {
        keys_.KeyDown(kKeyCode);
        keys_.KeyUp(kKeyCode);
        --pending_;
    }
}

}  // namespace movrant::cli
