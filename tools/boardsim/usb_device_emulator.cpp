/*
 * Emulates a CompuLAB USB board on a Unix seqpacket socket. The constructor creates the folder,
 * binds and listens, then starts a thread running Run, which accepts one connection at a time and
 * hands it to Serve. Serve reads fixed-size requests and passes each to Answer, which logs the
 * request and builds the reply from state the test thread sets. That state, the counters and stop_
 * are all guarded by mutex_, and the wake_ pipe lets shutdown interrupt the blocking polls in Run
 * and Serve.
 */
#include "boardsim/usb_device_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "boardsim/board_thread.h"

namespace movrant::boardsim {
namespace {

// Creates each prefix ending before a '/', then the whole path. The search starts at 1 so a
// leading '/' is not an empty component: "/tmp/a/b" makes "/tmp", "/tmp/a", then "/tmp/a/b". mkdir
// errors, such as an existing folder, are ignored.
void MakeFolder(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        mkdir(folder.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) return;
    }
}

}  // namespace

CompuLabUsbEmulator::CompuLabUsbEmulator(const std::string& folder, int number)
    : path_(folder + "/CompuLABusb_" + std::to_string(number)) {
    MakeFolder(folder);
    sockaddr_un address{};
    // sun_path needs room for the terminating NUL, so the length must be strictly below its size.
    if (path_.size() >= sizeof address.sun_path) throw std::runtime_error("Pfad zu lang: " + path_);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    unlink(path_.c_str());  // a socket left behind by an emulator that was killed

    listener_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        if (listener_ >= 0) close(listener_);
        throw std::runtime_error("kann " + path_ + " nicht anlegen: " + std::strerror(errno));
    }
    // The thread starts only after the listener and the wake pipe exist, since Run polls both.
    thread_ = std::thread([this] { Run(); });
}

CompuLabUsbEmulator::~CompuLabUsbEmulator() {
    // Runs before the descriptors are closed, because Run and Serve poll listener_ and wake_[0].
    StopBoardThread(mutex_, stop_, wake_[1], thread_);
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
    unlink(path_.c_str());
}

void CompuLabUsbEmulator::SetReplyBytes(int inputs, int aMain, int bMain, int fine) {
    std::lock_guard lock(mutex_);
    replyBytes_ = {static_cast<std::uint8_t>(inputs), static_cast<std::uint8_t>(aMain),
                   static_cast<std::uint8_t>(bMain), static_cast<std::uint8_t>(fine)};
}

void CompuLabUsbEmulator::QueueReplies(UsbReply kind, int count) {
    std::lock_guard lock(mutex_);
    // A count of zero or below queues nothing.
    for (int i = 0; i < count; ++i) queued_.push_back(kind);
}

void CompuLabUsbEmulator::ClearQueue() {
    std::lock_guard lock(mutex_);
    queued_.clear();
}

void CompuLabUsbEmulator::RefuseSetup(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseSetup_ = refuse;
}

std::vector<UsbRequest> CompuLabUsbEmulator::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void CompuLabUsbEmulator::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

int CompuLabUsbEmulator::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

int CompuLabUsbEmulator::Outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

void CompuLabUsbEmulator::Run() {
    for (;;) {
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        // A failed poll, for example one interrupted by a signal, is simply retried.
        if (poll(fds, 2, -1) < 0) continue;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        if (fds[1].revents & POLLIN) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                // Serving on this thread means a second client waits in the backlog of 8 until
                // this connection ends.
                Serve(connection);
                close(connection);
            }
        }
    }
}

// The host opens the device for each operation and closes it afterwards, so
// one connection at a time is all a board ever sees.
void CompuLabUsbEmulator::Serve(int connection) {
    {
        std::lock_guard lock(mutex_);
        ++connections_;
    }
    // One byte larger than a request, so a seqpacket that is too long reads as size+1 and is
    // skipped rather than truncated to a valid-looking size.
    std::uint8_t request[hw::kUsbRequestSize + 1];
    for (;;) {
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {connection, POLLIN, 0}};
        // Ends the connection after one second without a request, on a poll error, or when the
        // wake pipe signals a stop.
        if (poll(fds, 2, 1000) <= 0 || (fds[0].revents & POLLIN)) return;
        const ssize_t n = recv(connection, request, sizeof request, 0);
        if (n <= 0) return;  // the host closed the device
        if (n != static_cast<ssize_t>(hw::kUsbRequestSize)) continue;
        bool closeInstead = false;
        const std::vector<std::uint8_t> reply = Answer(request, &closeInstead);
        // NoAnswer returns without sending; Run then closes the connection.
        if (closeInstead) return;
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
}

std::vector<std::uint8_t> CompuLabUsbEmulator::Answer(const std::uint8_t* request, bool* closeInstead) {
    std::lock_guard lock(mutex_);
    UsbRequest r{};
    // The code is the first four bytes, little-endian: bytes 08 00 00 00 give 8.
    for (int i = 0; i < 4; ++i) r.code |= static_cast<std::uint32_t>(request[i]) << (8 * i);
    std::memcpy(r.input.data(), request + 4, 4);
    requests_.push_back(r);

    std::vector<std::uint8_t> reply(hw::kUsbReplySize, 0);
    // Code 4 is set-up: byte 0 is 1 for success unless RefuseSetup(true) was called.
    if (r.code == 4) {
        reply[0] = refuseSetup_ ? 0 : 1;
        return reply;
    }
    // Only code 8 with input[0] equal to 6 counts as an exchange; anything else gets an all-zero
    // reply and consumes no queued kind.
    if (r.code != 8 || r.input[0] != 6) return reply;  // refused: not a request this board knows

    // The output byte is recorded even when the queued kind then refuses or drops the reply.
    outputs_ = r.input[1];
    const UsbReply kind = queued_.empty() ? UsbReply::Valid : queued_.front();
    if (!queued_.empty()) queued_.pop_front();
    switch (kind) {
    case UsbReply::Valid:
        reply[0] = 1;
        // 66 is the ASCII code of 'B'; Invalid leaves this byte 0 but still copies the four data
        // bytes.
        reply[1] = 66;
        std::memcpy(&reply[2], replyBytes_.data(), 4);
        break;
    case UsbReply::Invalid:
        reply[0] = 1;
        reply[1] = 0;
        std::memcpy(&reply[2], replyBytes_.data(), 4);
        break;
    case UsbReply::Refused:
        break;
    case UsbReply::NoAnswer:
        *closeInstead = true;
        break;
    }
    return reply;
}

}  // namespace movrant::boardsim
