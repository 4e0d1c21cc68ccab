#pragma once
// A recorder's own millisecond clock: restarting stores the counter, reading
// gives the milliseconds since, in 32-bit arithmetic so that a sweep across
// the counter's wrap still reads true.
#include <cstdint>

#include "hardware/core/clock.h"

namespace movrant::rec {

class SweepClock {
public:
    explicit SweepClock(hw::Clock& clock) : clock_(&clock) {}

    void Restart() { start_ = clock_->NowMs(); }
    std::uint32_t Read() const { return clock_->NowMs() - start_; }

private:
    hw::Clock* clock_;
    std::uint32_t start_ = 0;
};

}  // namespace movrant::rec
