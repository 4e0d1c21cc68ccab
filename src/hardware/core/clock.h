#pragma once
// The millisecond counter since system start, 32 bits wide so that it wraps
// after about 49.7 days like the counter the boards' timing was written for.
// Tests install their own clock to set the time and to step over the wrap.
#include <cstdint>

namespace movrant::hw {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t NowMs() = 0;
};

// CLOCK_MONOTONIC in milliseconds, truncated to 32 bits.
class SystemClock final : public Clock {
public:
    std::uint32_t NowMs() override;
};

// The clock every hardware operation reads. Never null.
Clock& CurrentClock();

// Installs `clock` (not owned) for the whole layer; nullptr restores the system clock.
void InstallClock(Clock* clock);

inline std::uint32_t MsClock() { return CurrentClock().NowMs(); }

// Busy wait on the millisecond clock; does not yield. Callers rely on the
// wait lasting at least `ms` and on nothing else running in between. A
// sleeping wait saves most of a processor core while a board is read, but
// woke late often enough to cost a Y-t sweep at 20 ms ticks some of its
// records (bench/yt_window_bench with "board live"), so it stays busy.
void WaitMs(std::uint32_t ms);

// A clock that tests set by hand. Each reading can advance it by `autoStep`
// so that busy waits on it terminate.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::uint32_t startMs = 0, std::uint32_t autoStep = 0)
        : now_(startMs), step_(autoStep) {}
    std::uint32_t NowMs() override {
        const std::uint32_t t = now_;
        now_ += step_;
        return t;
    }
    void Set(std::uint32_t ms) { now_ = ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }
    void SetAutoStep(std::uint32_t step) { step_ = step; }

private:
    std::uint32_t now_;
    std::uint32_t step_;
};

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) { InstallClock(&clock); }
    ~ScopedClock() { InstallClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace movrant::hw
