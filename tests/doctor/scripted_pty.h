#pragma once
// A pseudo-terminal whose far end the test scripts: silent, answering each
// byte by a rule (which may depend on the line speed the host set), or
// talking by itself at a steady pace. Unlike the board emulators it plays
// devices that are not boards.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace movrant::test {

class ScriptedPty {
public:
    // The bytes answered to `byte` sent at `baud` (0: speed not known).
    using Rule = std::function<std::vector<std::uint8_t>(std::uint8_t byte, int baud)>;

    explicit ScriptedPty(Rule rule = {}, int talkEveryMs = 0) : rule_(std::move(rule)), talkEveryMs_(talkEveryMs) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
        path_ = ptsname(master_);
        slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        tcgetattr(slave_, &t);
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
        thread_ = std::thread([this] { Run(); });
    }
    ~ScriptedPty() {
        stop_ = true;
        thread_.join();
        close(slave_);
        close(master_);
    }
    ScriptedPty(const ScriptedPty&) = delete;
    ScriptedPty& operator=(const ScriptedPty&) = delete;

    const std::string& DevicePath() const { return path_; }
    int Received() const { return received_; }

private:
    int HostBaud() const {
        termios t{};
        if (tcgetattr(slave_, &t) != 0) return 0;
        switch (cfgetospeed(&t)) {
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        default: return 0;
        }
    }

    void Run() {
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            const int ready = poll(&p, 1, talkEveryMs_ > 0 ? talkEveryMs_ : 20);
            if (ready > 0 && (p.revents & POLLIN)) {
                std::uint8_t bytes[256];
                const ssize_t n = read(master_, bytes, sizeof bytes);
                for (ssize_t i = 0; i < n; ++i) {
                    ++received_;
                    if (!rule_) continue;
                    const std::vector<std::uint8_t> answer = rule_(bytes[i], HostBaud());
                    if (!answer.empty()) (void)!write(master_, answer.data(), answer.size());
                }
            } else if (ready == 0 && talkEveryMs_ > 0) {
                const std::uint8_t chatter = 0x55;
                (void)!write(master_, &chatter, 1);
            }
        }
    }

    Rule rule_;
    int talkEveryMs_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> received_{0};
    std::thread thread_;
};

}  // namespace movrant::test
