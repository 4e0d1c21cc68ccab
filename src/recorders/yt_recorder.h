#pragma once
// The Y-t recorder's core: the sweep over the four analogue inputs, its
// traces, the output ramp of the continuous mode and the Y-axis set-up.
#include <cstdint>
#include <span>
#include <string>

#include "hardware/core/device_kind.h"
#include "recorders/chart_value.h"
#include "recorders/reading_source.h"
#include "recorders/segment_sink.h"
#include "recorders/sweep.h"
#include "recorders/yt_channel.h"

namespace movrant::rec {

// The chart value of `input` in `sample`: on a single-input choice whose
// input has a definition, the reading for the definition axis; else volts.
double YtChartValue(const YtSample& sample, int input, YtChannel channel, const InputScales& scales);

// The one line of `input` (pen = input) from `previous` to `current`. The
// tick and the repaint both draw through it.
void DrawYtSegment(const YtSample& previous, const YtSample& current, int input, YtChannel channel,
                   const InputScales& scales, SegmentSink& sink);

// The whole record, input by input in the order A..D: what a repaint draws.
void DrawYtRecord(std::span<const YtSample> kept, YtChannel channel, const InputScales& scales, SegmentSink& sink);

// The value the continuous mode writes to the outputs, m ms into a sweep of
// `sweepMs`: m * 255 / sweepMs, halves to even. It can exceed 255 on the
// sweep's last tick, when the clock has passed the sweep length; it is
// written as computed.
std::int32_t RampValue(std::uint32_t sweepClockMs, std::int32_t sweepMs);

// The Y axis for a channel choice, as plain data the page applies.
struct YtAxisSetup {
    bool definitionAxis = false;  // DEF axis through input `definitionInput`'s definition
    int definitionInput = 0;      // 1..4 when definitionAxis
    double ymax = 5.0;
};
YtAxisSetup YtYAxis(YtChannel channel, const InputScales& scales, hw::DeviceKind kind);

class YtRecorder : public SweepRecorder<YtSample> {
public:
    using SweepRecorder::SweepRecorder;

    // One tick: inputs A..D read in order (the first failed reading ends the
    // tick), segments of the inputs of `channel`, and with `dauer` the ramp
    // written to the outputs after input A's segment (choices without A
    // write nothing).
    TickOutcome Tick(ReadingSource& source, SegmentSink& sink, YtChannel channel, const InputScales& scales,
                     bool dauer);

    void Repaint(SegmentSink& sink, YtChannel channel, const InputScales& scales) const {
        DrawYtRecord(Kept(), channel, scales, sink);
    }
};

}  // namespace movrant::rec
