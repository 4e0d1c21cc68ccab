#pragma once
// The sweep state machine the Y-t and bit recorders share: the start switch
// with its remembered position, the sweep's parameters, the count of kept
// records and the tick that reads, stamps, stores, draws and decides whether
// the sweep goes on.
//
// A tick stamps its record on the sweep clock, restarted by the first tick
// of a sweep (so the first record reads 0 and draws nothing). It keeps the
// record only when the sweep goes on after it: once the sample count or the
// sweep length is used up, the record of that tick, already drawn, is not
// kept, and the sweep ends. A tick never writes past the buffer's last
// record: one that finds the buffer full stores and draws nothing and ends
// the sweep.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "hardware/core/clock.h"
#include "recorders/samples.h"
#include "recorders/simulation_mark.h"
#include "recorders/start_switch.h"
#include "recorders/sweep_clock.h"
#include "recorders/time_base_table.h"

namespace movrant::rec {

enum class TickOutcome {
    kReadFailed,  // the board did not answer: nothing stored or drawn, the sweep goes on
    kKept,        // the record was kept and the sweep goes on
    kEnded,       // the sweep is over; its last tick's record is not kept
};

struct SweepParams {
    std::int32_t samples = 0;
    std::int32_t sweepMs = 0;
    std::int32_t intervalMs = 0;
};

template <typename Sample>
class Sweep {
public:
    static constexpr std::size_t kCapacity = kSweepBufferSize;

    explicit Sweep(hw::Clock& clock) : clock_(clock) {}

    // The switch moved to `position` (also when code set it). A start resets
    // the count and takes the parameters from `base`: the page clears its
    // chart and runs its timer. A stop only stops the timer; records and
    // traces stay.
    SwitchOutcome Switch(StartSwitch position, const TimeBase& base) {
        if (position == handled_) return SwitchOutcome::kUnchanged;
        handled_ = position;
        if (position == StartSwitch::kRun) {
            count_ = 0;
            params_ = {base.samples, base.sweepMs, base.IntervalMs()};
            running_ = true;
            return SwitchOutcome::kStarted;
        }
        running_ = false;
        return SwitchOutcome::kStopped;
    }

    // One tick. `read()` gives the new record without its time, or nothing
    // when the board did not answer; `draw(previous, current)` draws the
    // lines from the previous record to the new one.
    template <typename Read, typename Draw>
    TickOutcome Tick(Read&& read, Draw&& draw) {
        std::optional<Sample> sample = read();
        if (!sample) return TickOutcome::kReadFailed;
        if (count_ == 0) clock_.Restart();
        sample->TimeMs = static_cast<std::int32_t>(clock_.Read());
        if (count_ >= kCapacity) return TickOutcome::kEnded;
        buffer_[count_] = *sample;
        if (count_ > 0) draw(buffer_[count_ - 1], buffer_[count_]);
        const std::uint32_t now = clock_.Read();
        if (count_ < static_cast<std::size_t>(params_.samples) && now < static_cast<std::uint32_t>(params_.sweepMs)) {
            ++count_;
            return TickOutcome::kKept;
        }
        return TickOutcome::kEnded;
    }

    std::span<const Sample> Kept() const { return std::span<const Sample>(buffer_.data(), count_); }
    std::size_t Count() const { return count_; }
    bool Running() const { return running_; }
    StartSwitch HandledPosition() const { return handled_; }
    const SweepParams& Params() const { return params_; }
    std::uint32_t ClockReading() const { return clock_.Read(); }

private:
    SweepClock clock_;
    std::array<Sample, kCapacity> buffer_{};
    std::size_t count_ = 0;
    SweepParams params_;
    StartSwitch handled_ = StartSwitch::kStop;
    bool running_ = false;
};

// What the Y-t and bit recorders have alike around their sweep: the start
// switch with the time-base row, and what a page or a command line reads of
// the kept records. Each adds its own tick and repaint.
template <typename Sample>
class SweepRecorder {
public:
    explicit SweepRecorder(hw::Clock& clock) : sweep_(clock) {}

    // The start switch moved; a start takes the parameters of row `timeBase`.
    SwitchOutcome Switch(StartSwitch position, int timeBase) {
        const SwitchOutcome outcome = sweep_.Switch(position, TimeBaseAt(timeBase));
        if (outcome == SwitchOutcome::kStarted) simulation_.Clear();
        return outcome;
    }

    // The window dropped to the simulation during this sweep: the sweep
    // clock now marks where the measured trace ends (0 before the sweep's
    // first record, whose tick restarts the clock).
    void MarkSimulationFrom() {
        if (Running()) simulation_.Mark(Count() == 0 ? 0 : ClockReading());
    }
    // Milliseconds on the sweep clock, nothing for a sweep measured throughout.
    std::optional<std::uint32_t> SimulationFromMs() const {
        if (!simulation_.Where()) return std::nullopt;
        return static_cast<std::uint32_t>(*simulation_.Where());
    }

    std::span<const Sample> Kept() const { return sweep_.Kept(); }
    std::size_t Count() const { return sweep_.Count(); }
    bool Running() const { return sweep_.Running(); }
    StartSwitch HandledPosition() const { return sweep_.HandledPosition(); }
    const SweepParams& Params() const { return sweep_.Params(); }
    std::uint32_t ClockReading() const { return sweep_.ClockReading(); }

protected:
    Sweep<Sample> sweep_;
    SimulationMark simulation_;
};

}  // namespace movrant::rec
