#pragma once
// The pacing half of the runner: a thread of its own that, while its gate is
// open, has the UI thread run one step, waits until that step has run, pauses
// for the step delay, and repeats. At a delay of 0 a request runs the steps of
// a short slice (2 ms) instead of one. The thread never runs a step itself, so
// every step and all its hardware access stay on the UI thread.
//
// The wait for a step is a handshake rather than a blocking queued call: a
// blocking call cannot be abandoned, so the UI thread joining this thread
// while a call was queued would wait forever. Here the thread waits for "step
// done" or "terminate", whichever comes first, and a step still queued when
// the pacer goes away is dropped with its receiver.
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace movrant {

class PacingThread {
public:
    // `step` runs on the thread that constructs the pacer (the UI thread),
    // from its event loop. `delayMs` is read before every pause, so a change
    // takes effect at the next one. The gate starts closed.
    PacingThread(std::function<void()> step, std::function<std::int32_t()> delayMs);
    ~PacingThread();  // Terminate()

    PacingThread(const PacingThread&) = delete;
    PacingThread& operator=(const PacingThread&) = delete;

    // Open and close the gate (UI thread). A closed gate lets no further step
    // run, also not one already requested; the thread waits at the gate.
    void Resume();
    void Suspend();
    bool Suspended() const;

    // Ends the thread for good and joins it; prompt also during a long pause.
    // Safe to call more than once, and from a step.
    void Terminate();

    // Steps run so far (UI thread); for measuring the pace.
    std::uint64_t StepsRun() const { return stepsRun_; }

private:
    void Execute();          // thread body
    void RunSteps();         // UI thread: one request
    bool GateOpen() const;

    // How long one request may run steps back to back at full speed.
    static constexpr std::chrono::microseconds kFullSpeedSlice{2000};

    std::function<void()> step_;
    std::function<std::int32_t()> delayMs_;
    QObject receiver_;  // lives on the UI thread; queued steps die with it

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool open_ = false;
    bool terminating_ = false;
    bool stepDone_ = false;
    std::uint64_t stepsRun_ = 0;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace movrant
