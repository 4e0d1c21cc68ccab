#include "avrboard/avr_board.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "avrboard/uno_pins.h"
#include "boardsim/board_thread.h"
#include "boardsim/pty_line.h"

namespace movrant::avrboard {
namespace {

using boardsim::CloseFd;

constexpr double kSliceSeconds = 0.0005;
// Further behind real time than this, the emulation gives the time up
// instead of racing to catch up (a loaded machine, a debugger stop).
constexpr double kMaxLagSeconds = 0.05;

// The line setting the host gave the slave, which the master reports.
bool HostLineOf(int master, LineSetting* line) {
    const std::optional<boardsim::PtyLineSetting> host = boardsim::HostLineOn(master);
    if (!host || host->baud <= 0) return false;
    line->baud = host->baud;
    line->dataBits = host->dataBits;
    line->parity = host->parity;
    line->stopBits = host->stopBits;
    return true;
}

}  // namespace

AvrBoard::AvrBoard(const std::string& firmware, double bootSeconds)
    : chip_(std::make_unique<UnoChip>(firmware)), bootSeconds_(bootSeconds) {
    // Boot before the line is offered: the firmware's receiver is on by the
    // time a host can send anything.
    while (!chip_->Listening() && chip_->Now() < 2.0 && chip_->Alive()) {
        chip_->RunUntil(chip_->Now() + 0.001);
    }
    if (!chip_->Listening()) throw std::runtime_error("Die Firmware schaltet ihre serielle Schnittstelle nicht ein: " + firmware);

    boardsim::PtyEnds pty = boardsim::OpenRawPty(B9600);
    master_ = pty.master;
    slave_ = pty.slave;
    path_ = std::move(pty.path);
    // Non-blocking: a caller setting pins never waits for this thread.
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        CloseFd(slave_);
        CloseFd(master_);
        throw std::runtime_error("keine Pipe frei");
    }
    if (bootSeconds_ > 0) {
        // A pseudo-terminal has no DTR line to reset the Uno by; the kernel
        // does report every opening of the device, which is what raises DTR.
        opens_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (opens_ < 0 || inotify_add_watch(opens_, path_.c_str(), IN_OPEN) < 0) {
            CloseFd(opens_);
            CloseFd(wake_[0]);
            CloseFd(wake_[1]);
            CloseFd(slave_);
            CloseFd(master_);
            throw std::runtime_error("kann das Öffnen von " + path_ + " nicht beobachten");
        }
    }
    thread_ = std::thread([this] { Run(); });
}

AvrBoard::~AvrBoard() {
    boardsim::StopBoardThread(mutex_, stop_, wake_[1], thread_);
    CloseFd(opens_);
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
    CloseFd(slave_);
    CloseFd(master_);
}

void AvrBoard::SetSwitches(int pressed) {
    {
        std::lock_guard lock(mutex_);
        switches_ = pressed & 0xFF;
        pinsDirty_ = true;
    }
    (void)!write(wake_[1], "p", 1);
}

void AvrBoard::SetVoltage(int input, double volts) {
    if (input < 0 || input > 1) return;
    {
        std::lock_guard lock(mutex_);
        volts_[static_cast<std::size_t>(input)] = std::clamp(volts, 0.0, 5.0);
        pinsDirty_ = true;
    }
    (void)!write(wake_[1], "p", 1);
}

int AvrBoard::Outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

int AvrBoard::ControlPort() const {
    std::lock_guard lock(mutex_);
    return controlPort_;
}

bool AvrBoard::WaitForOutputs(int value, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return outputs_ == value; });
}

bool AvrBoard::WaitForControlPort(int value, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return controlPort_ == value; });
}

void AvrBoard::Unplug() {
    {
        std::lock_guard lock(mutex_);
        unplug_ = true;
    }
    (void)!write(wake_[1], "u", 1);
}

void AvrBoard::OnTraffic(Watcher watcher) {
    std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
    watcherChanged_ = true;
}

double AvrBoard::SecondsBehind() const {
    std::lock_guard lock(mutex_);
    return secondsBehind_;
}

void AvrBoard::Run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    const double simStart = chip_->Now();
    double dropped = 0;  // emulated time given up to stay with real time
    Watcher watcher;
    chip_->SetWatcher(&watcher);
    const auto simNow = [&] {
        return simStart + std::chrono::duration<double>(Clock::now() - wallStart).count() - dropped;
    };

    for (;;) {
        int switches = 0;
        std::array<double, 2> volts{};
        bool applyPins = false;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            if (unplug_ && master_ >= 0) {
                CloseFd(slave_);
                CloseFd(master_);
            }
            if (watcherChanged_) watcher = watcher_;
            watcherChanged_ = false;
            applyPins = pinsDirty_;
            pinsDirty_ = false;
            switches = switches_;
            volts = volts_;
        }
        if (applyPins) chip_->ApplyPins(switches, volts);

        if (LineSetting host; HostLineOf(master_, &host)) chip_->SetHostLine(host);

        double target = simNow();
        if (target - chip_->Now() > kMaxLagSeconds) {
            dropped += target - chip_->Now() - kSliceSeconds;
            target = simNow();
            std::lock_guard lock(mutex_);
            secondsBehind_ = dropped;
        }
        chip_->RunUntil(target);

        int outputs = 0;
        for (std::size_t i = 0; i < kOutputPins.size(); ++i) {
            if (chip_->PinHigh(kOutputPins[i])) outputs |= 1 << i;
        }
        const int control = chip_->PinHigh(kControlPortPin) ? 1 : 0;
        {
            std::lock_guard lock(mutex_);
            if (outputs != outputs_ || control != controlPort_) {
                outputs_ = outputs;
                controlPort_ = control;
                changed_.notify_all();
            }
        }

        const std::vector<std::uint8_t> answer = chip_->ToHostDue(simNow());
        if (!answer.empty() && master_ >= 0) (void)!write(master_, answer.data(), answer.size());

        // Sleep until the next slice or the next answer byte is due, or the host writes.
        const double untilNext =
            std::min(kSliceSeconds, std::max(0.0, chip_->NextOutputSeconds() - simNow()));
        // Unused entries have a negative descriptor, which ppoll skips.
        pollfd fds[3] = {{wake_[0], POLLIN, 0}, {opens_, POLLIN, 0}, {master_, POLLIN, 0}};
        const timespec wait{0, static_cast<long>(untilNext * 1e9)};
        if (ppoll(fds, 3, &wait, nullptr) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            (void)!read(wake_[0], drain, sizeof drain);
        }
        if (fds[1].revents & POLLIN) {
            alignas(inotify_event) char events[4096];
            if (read(opens_, events, sizeof events) > 0) chip_->Reset(bootSeconds_);
        }
        if (fds[2].revents & POLLIN) {
            std::uint8_t buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                LineSetting host;
                HostLineOf(master_, &host);
                chip_->FromHost(std::vector<std::uint8_t>(buffer, buffer + n), host, simNow());
            }
        } else if (fds[2].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the line open: nothing to hear until someone does.
            const timespec pause{0, 2000000};
            ppoll(nullptr, 0, &pause, nullptr);
        }
    }
}

}  // namespace movrant::avrboard
