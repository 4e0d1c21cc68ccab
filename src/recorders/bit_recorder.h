#pragma once
// The bit recorder's core: the sweep over the eight digital inputs, drawn as
// stacked step traces: input k low at y = k, high at y = k + 0.5.
#include <span>

#include "recorders/reading_source.h"
#include "recorders/segment_sink.h"
#include "recorders/sweep.h"

namespace movrant::rec {

inline constexpr int kBitTraces = 8;
inline constexpr int kBitPen = 0;

// For each input k: the level held since `previous`, and where the bit
// changed, the edge at `current`'s time. The tick and the repaint both draw
// through it.
void DrawBitSegments(const BitSample& previous, const BitSample& current, SegmentSink& sink);

void DrawBitRecord(std::span<const BitSample> kept, SegmentSink& sink);

class BitRecorder {
public:
    explicit BitRecorder(hw::Clock& clock) : sweep_(clock) {}

    SwitchOutcome Switch(StartSwitch position, int timeBase) { return sweep_.Switch(position, TimeBaseAt(timeBase)); }
    TickOutcome Tick(ReadingSource& source, SegmentSink& sink);
    void Repaint(SegmentSink& sink) const { DrawBitRecord(Kept(), sink); }

    std::span<const BitSample> Kept() const { return sweep_.Kept(); }
    std::size_t Count() const { return sweep_.Count(); }
    bool Running() const { return sweep_.Running(); }
    StartSwitch HandledPosition() const { return sweep_.HandledPosition(); }
    const SweepParams& Params() const { return sweep_.Params(); }
    std::uint32_t ClockReading() const { return sweep_.ClockReading(); }


private:
    Sweep<BitSample> sweep_;
};

}  // namespace movrant::rec
