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

class BitRecorder : public SweepRecorder<BitSample> {
public:
    using SweepRecorder::SweepRecorder;

    TickOutcome Tick(ReadingSource& source, SegmentSink& sink);
    void Repaint(SegmentSink& sink) const { DrawBitRecord(Kept(), sink); }
};

}  // namespace movrant::rec
