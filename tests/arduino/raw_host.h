#pragma once
// A program on the emulated Uno's port that is not ours: it opens the device
// raw at 9600 baud and writes as fast as the pseudo-terminal takes bytes.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace movrant::test {

class RawHost {
public:
    explicit RawHost(const std::string& device) : fd_(open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        termios t{};
        if (fd_ < 0 || tcgetattr(fd_, &t) != 0) return;
        cfmakeraw(&t);
        cfsetspeed(&t, B9600);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~RawHost() {
        if (fd_ >= 0) close(fd_);
    }
    RawHost(const RawHost&) = delete;
    RawHost& operator=(const RawHost&) = delete;

    // `count` zero bytes (no command of the firmware), written without pause;
    // false when the device did not take them all.
    bool Flood(std::size_t count) {
        const std::vector<char> chunk(64 * 1024, 0);
        while (fd_ >= 0 && count > 0) {
            const ssize_t n = write(fd_, chunk.data(), std::min(count, chunk.size()));
            if (n <= 0) return false;
            count -= static_cast<std::size_t>(n);
        }
        return fd_ >= 0;
    }

private:
    int fd_ = -1;
};

}  // namespace movrant::test
