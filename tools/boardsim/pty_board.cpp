/*
 * Runs a serial board model behind a pseudo-terminal. One thread polls the master end and a wake
 * pipe, feeds each byte through the model under the shared mutex, bends the answer by the current
 * fault and writes it back. Callers on other threads change the fault, connectors or watcher under
 * that mutex. SetFault also pokes the wake pipe so Run rereads the fault. Each received byte
 * notifies the condition variable that WaitForReceived and WaitForTail wait on.
 */
#include "boardsim/pty_board.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "boardsim/board_thread.h"
#include "boardsim/pty_line.h"

namespace movrant::boardsim {

PtyBoard::PtyBoard(Board board, int baud) : model_(board, baud) {
    PtyEnds pty = OpenRawPty();
    master_ = pty.master;
    slave_ = pty.slave;
    path_ = std::move(pty.path);
    // A failed pipe leaves no thread running, so the pseudo-terminal ends are closed before
    // throwing. The thread starts last, once every descriptor exists.
    if (pipe2(wake_, O_CLOEXEC) != 0) {
        CloseFd(slave_);
        CloseFd(master_);
        throw std::runtime_error("keine Pipe frei");
    }
    thread_ = std::thread([this] { Run(); });
}

PtyBoard::~PtyBoard() {
    // The thread is joined before any descriptor is closed, so Run never polls or writes a closed
    // one.
    StopBoardThread(mutex_, stop_, wake_[1], thread_);
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
    CloseFd(slave_);
    CloseFd(master_);
}

Board PtyBoard::Kind() const { return model_.Kind(); }

void PtyBoard::SetFault(Fault fault) {
    {
        std::lock_guard lock(mutex_);
        fault_ = fault;
    }
    (void)!write(wake_[1], "f", 1);  // a hang-up happens on the board's thread
}

BoardIo PtyBoard::Io() const {
    std::lock_guard lock(mutex_);
    return model_.Io();
}

void PtyBoard::ChangeIo(const std::function<void(BoardIo&)>& change) {
    std::lock_guard lock(mutex_);
    // The change runs under the board's lock, so it must not call back into this PtyBoard.
    change(model_.Io());
}

std::vector<int> PtyBoard::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void PtyBoard::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

bool PtyBoard::WaitForReceived(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= count; });
}

bool PtyBoard::WaitForTail(const std::vector<int>& tail, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        // Compares from the back: received {7, 1, 2} matches tail {1, 2}, but not tail {7, 1}.
        return received_.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), received_.rbegin());
    });
}

void PtyBoard::OnTraffic(TrafficWatcher watcher) {
    std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
}

int PtyBoard::HostBaud() const {
    // Read without the lock: it is called only from Serve on the board's thread, which is the only
    // thread that closes master_ while the board runs.
    const std::optional<PtyLineSetting> line = HostLineOn(master_);
    return line ? line->baud : 0;
}

PtyBoard::HostLine PtyBoard::Line() const {
    std::lock_guard lock(mutex_);  // a hang-up closes the master on the board's thread
    HostLine line;
    const std::optional<PtyLineSetting> host = HostLineOn(master_);
    if (!host) return line;
    line.baud = host->baud;
    line.dataBits = host->dataBits;
    line.stopBits = host->stopBits;
    line.parity = !host->parity ? 'N' : host->oddParity ? 'O' : 'E';
    return line;
}

void PtyBoard::HangUpNow() {
    CloseFd(slave_);
    CloseFd(master_);
}

void PtyBoard::Run() {
    std::uint8_t buffer[256];
    std::uint8_t chatter[4096];
    std::fill(std::begin(chatter), std::end(chatter), kChatterByte);
    for (;;) {
        bool chattering = false;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            // The hang-up happens on the polling thread itself, so master_ is never closed under a
            // poll in progress. From then on only the wake pipe is watched.
            if (fault_ == Fault::HangUp && master_ >= 0) HangUpNow();
            chattering = fault_ == Fault::Chatter;
        }
        const short events = static_cast<short>(POLLIN | (chattering ? POLLOUT : 0));
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master_, events, 0}};
        const int watched = master_ >= 0 ? 2 : 1;
        // A failed poll, for example one cut short by a signal, just goes round again and rechecks
        // stop_.
        if (poll(fds, watched, -1) < 0) continue;
        if (fds[0].revents & POLLIN) {
            char drain[16];
            (void)!read(wake_[0], drain, sizeof drain);
        }
        if (watched == 2 && (fds[1].revents & POLLIN)) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) Serve(buffer, static_cast<std::size_t>(n));
        } else if (watched == 2 && (fds[1].revents & (POLLHUP | POLLERR))) {
            // Nobody holds the line open: nothing to hear until someone does.
            poll(nullptr, 0, 20);
        }
        if (watched == 2 && chattering && (fds[1].revents & POLLOUT)) {
            (void)!write(master_, chatter, sizeof chatter);
        }
    }
}

void PtyBoard::Serve(const std::uint8_t* bytes, std::size_t count) {
    const int hostBaud = HostBaud();
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::uint8_t> answer;
        TrafficWatcher watcher;
        bool late = false;
        {
            // The received log, the model's answer and the fault are settled under the lock. The
            // late sleep, the write and the watcher run outside it, so Io, ChangeIo and the waits
            // are not held up.
            std::lock_guard lock(mutex_);
            received_.push_back(bytes[i]);
            answer = model_.Receive(bytes[i], hostBaud);
            switch (fault_) {
            case Fault::Silence:
            case Fault::HangUp:
                answer.clear();
                break;
            case Fault::MissingSecondByte:
                if (answer.size() > 1) answer.resize(1);
                break;
            case Fault::Garbage:
                // XOR with a fixed mask changes every byte: 0x00 becomes 0xA5.
                for (std::uint8_t& b : answer) b ^= 0xA5;
                break;
            case Fault::Late:
                late = true;
                break;
            case Fault::Chatter:
            case Fault::None:
                break;
            }
            watcher = watcher_;
        }
        arrived_.notify_all();
        if (late && !answer.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(kLateAnswerMs));
        if (!answer.empty()) (void)!write(master_, answer.data(), answer.size());
        if (watcher) watcher(bytes[i], hostBaud, answer);
    }
}

}  // namespace movrant::boardsim
