#pragma once
// For commands that run on the Qt event loop until they are told to stop:
// Ctrl+C (SIGINT) and a termination request (SIGTERM) end the loop, so that
// QCoreApplication::exec() returns 0 and the command cleans up as after any
// other end. The signal handler only writes a byte to a pipe; the loop reads
// it, so nothing unsafe runs inside the handler.
#include <memory>

class QSocketNotifier;

namespace movrant::cli {

class QuitOnSignals {
public:
    QuitOnSignals();
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // True once a signal ended the loop.
    bool Received() const { return received_; }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    bool received_ = false;
};

}  // namespace movrant::cli
