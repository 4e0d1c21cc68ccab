#include "avrboard/avr_board.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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

// The openings and closings of the port since the last call, in order.
std::vector<std::uint32_t> PortEvents(int fd) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    std::vector<std::uint32_t> events;
    for (ssize_t at = 0; at < n;) {
        inotify_event event;
        std::memcpy(&event, buffer + at, sizeof event);
        at += static_cast<ssize_t>(sizeof event + event.len);
        if (event.mask & (IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) events.push_back(event.mask);
    }
    return events;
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
    // Never waiting on the host: reads take what is there, and a host that
    // does not read loses answers once its side is full, as on a real port,
    // instead of stopping the emulation.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Non-blocking: a caller setting pins never waits for this thread.
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        CloseFd(slave_);
        CloseFd(master_);
        throw std::runtime_error("keine Pipe frei");
    }
    // The kernel reports every opening and closing of the device: an opening
    // is what raises a real Uno's DTR line, and when the last holder closes,
    // what it sent goes with it.
    portEvents_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (portEvents_ < 0 ||
        inotify_add_watch(portEvents_, path_.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        CloseFd(portEvents_);
        CloseFd(wake_[0]);
        CloseFd(wake_[1]);
        CloseFd(slave_);
        CloseFd(master_);
        throw std::runtime_error("kann das Öffnen von " + path_ + " nicht beobachten");
    }
    thread_ = std::thread([this] { Run(); });
}

AvrBoard::~AvrBoard() {
    boardsim::StopBoardThread(mutex_, stop_, wake_[1], thread_);
    CloseFd(portEvents_);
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

bool AvrBoard::HearHost(double seconds) {
    std::uint8_t buffer[4096];
    const ssize_t n = master_ < 0 ? -1 : read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    LineSetting host;
    HostLineOf(master_, &host);
    chip_->FromHost(std::vector<std::uint8_t>(buffer, buffer + n), host, seconds);
    return true;
}

void AvrBoard::ForgetClosedHost(bool reopened, double seconds) {
    if (!reopened) {
        // What it wrote right before closing may still be in the
        // pseudo-terminal: its last byte is due to reach the chip. Once the
        // next program has opened, what is there may be that one's and stays.
        for (int reads = 0; reads < 16 && HearHost(seconds); ++reads) {
        }
        tcflush(master_, TCIFLUSH);
    }
    chip_->RunUntil(seconds);
    chip_->DropHostInput();
}

void AvrBoard::Run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    const double simStart = chip_->Now();
    double dropped = 0;  // emulated time given up to stay with real time
    int holders = 0;     // hosts that have the port open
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
        pollfd fds[3] = {{wake_[0], POLLIN, 0}, {portEvents_, POLLIN, 0}, {master_, POLLIN, 0}};
        const timespec wait{0, static_cast<long>(untilNext * 1e9)};
        if (ppoll(fds, 3, &wait, nullptr) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            (void)!read(wake_[0], drain, sizeof drain);
        }
        // The port's events before the line: bytes the next program sends
        // right after opening are its own, not the last one's leftovers.
        if (fds[1].revents & POLLIN) {
            const std::vector<std::uint32_t> events = PortEvents(portEvents_);
            for (auto event = events.begin(); event != events.end(); ++event) {
                if (*event & IN_OPEN) {
                    ++holders;
                    if (bootSeconds_ > 0) chip_->Reset(bootSeconds_);
                } else if (--holders <= 0) {
                    holders = 0;
                    const bool reopened =
                        std::any_of(event + 1, events.end(), [](std::uint32_t e) { return (e & IN_OPEN) != 0; });
                    ForgetClosedHost(reopened, simNow());
                }
            }
        }
        if (fds[2].revents & POLLIN) {
            HearHost(simNow());
        } else if (fds[2].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the line open: nothing to hear until someone does.
            const timespec pause{0, 2000000};
            ppoll(nullptr, 0, &pause, nullptr);
        }
    }
}

}  // namespace movrant::avrboard
