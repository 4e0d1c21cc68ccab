#include "ui/program/pacing_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>

namespace movrant {

PacingThread::PacingThread(std::function<void()> step, std::function<std::int32_t()> delayMs)
    : step_(std::move(step)), delayMs_(std::move(delayMs)), thread_([this] { Execute(); }) {}

PacingThread::~PacingThread() { Terminate(); }

void PacingThread::Resume() {
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
    }
    wake_.notify_all();
}

void PacingThread::Suspend() {
    const std::lock_guard lock(mutex_);
    open_ = false;
}

bool PacingThread::Suspended() const {
    const std::lock_guard lock(mutex_);
    return !open_;
}

void PacingThread::Terminate() {
    {
        const std::lock_guard lock(mutex_);
        terminating_ = true;
        open_ = false;
    }
    wake_.notify_all();
    // The thread never waits for anything but this lock, the gate, its pause
    // or a step; all of them end on `terminating_`, also when this is called
    // from within the very step it waits for.
    if (thread_.joinable()) {
        thread_.join();
        QCoreApplication::removePostedEvents(&receiver_, QEvent::MetaCall);
    }
}

void PacingThread::Execute() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return open_ || terminating_; });
        if (terminating_) return;

        stepDone_ = false;
        lock.unlock();
        QMetaObject::invokeMethod(&receiver_, [this] { RunSteps(); }, Qt::QueuedConnection);
        lock.lock();
        wake_.wait(lock, [this] { return stepDone_ || terminating_; });
        if (terminating_) return;

        const std::int32_t delay = delayMs_();
        if (delay > 0) {
            wake_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return terminating_; });
        }
    }
}

bool PacingThread::GateOpen() const {
    const std::lock_guard lock(mutex_);
    return open_ && !terminating_;
}

void PacingThread::RunSteps() {
    // One step per request at full speed would spend most of the time handing
    // over between the two threads and repainting the list after every line.
    // So a request at full speed runs steps for a short slice; the window
    // handles its events between two requests, hundreds of times a second.
    const auto sliceEnd = std::chrono::steady_clock::now() + kFullSpeedSlice;
    // Not under the lock: a step may suspend or terminate the pacer.
    while (GateOpen()) {
        ++stepsRun_;
        step_();
        if (delayMs_() > 0 || std::chrono::steady_clock::now() >= sliceEnd) break;
    }
    {
        const std::lock_guard lock(mutex_);
        stepDone_ = true;
    }
    wake_.notify_all();
}

}  // namespace movrant
