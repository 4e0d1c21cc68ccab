/*
 * Draws the Y-t traces input by input from consecutive samples, computes the continuous mode's
 * output ramp and the Y-axis set-up, and drives one sweep tick by handing the sweep a reading
 * lambda and a drawing lambda. Tick and repaint both draw through DrawYtSegment, so a repainted
 * record matches what the ticks drew.
 */
#include "recorders/yt_recorder.h"

#include <optional>

#include "common/rounding.h"

namespace movrant::rec {
namespace {

// Input 1..4 maps to bit 0..3 of the channel's mask; for example, input 3 on CD tests 0b0100
// against 0b1100.
bool Shows(YtChannel channel, int input) { return (YtChannelInputs(channel) & (1u << (input - 1))) != 0; }

double Seconds(std::int32_t timeMs) { return static_cast<double>(timeMs) / 1000.0; }

}  // namespace

double YtChartValue(const YtSample& sample, int input, YtChannel channel, const InputScales& scales) {
    // The definition axis is possible only on a single-input choice, so the flag is true just for
    // A, B, C and D.
    return AxisValue(sample.Raw(input), input, YtSingleInput(channel) != 0, scales);
}

void DrawYtSegment(const YtSample& previous, const YtSample& current, int input, YtChannel channel,
                   const InputScales& scales, SegmentSink& sink) {
    sink.DrawSegment(input, Seconds(previous.TimeMs), YtChartValue(previous, input, channel, scales),
                     Seconds(current.TimeMs), YtChartValue(current, input, channel, scales));
}

// Input is the outer loop, so each trace is drawn whole before the next; fewer than two samples
// draw nothing.
void DrawYtRecord(std::span<const YtSample> kept, YtChannel channel, const InputScales& scales, SegmentSink& sink) {
    for (int input = 1; input <= 4; ++input) {
        if (!Shows(channel, input)) continue;
        for (std::size_t i = 1; i < kept.size(); ++i) DrawYtSegment(kept[i - 1], kept[i], input, channel, scales, sink);
    }
}

std::int32_t RampValue(std::uint32_t sweepClockMs, std::int32_t sweepMs) {
    if (sweepMs <= 0) return 0;
    // For example, 2500 ms into a 10000 ms sweep gives 2500 * 255 / 10000 = 63.75, which rounds to
    // 64. A non-positive length gives 0 instead of dividing by it.
    return RoundHalfEven32(static_cast<double>(sweepClockMs) * 255.0 / static_cast<double>(sweepMs));
}

YtAxisSetup YtYAxis(YtChannel channel, const InputScales& scales, hw::DeviceKind kind) {
    YtAxisSetup setup;
    const int single = YtSingleInput(channel);
    // The definition axis needs both a single input and a definition for it; otherwise the board
    // gives the volt maximum for the whole mask of inputs shown.
    if (single != 0 && scales.HasDefinition(single)) {
        setup.definitionAxis = true;
        setup.definitionInput = single;
        setup.ymax = kDefinitionAxisMax;
        return setup;
    }
    setup.ymax = hw::VoltAxisMax(kind, YtChannelInputs(channel));
    return setup;
}

TickOutcome YtRecorder::Tick(ReadingSource& source, SegmentSink& sink, YtChannel channel, const InputScales& scales,
                             bool dauer) {
    // A sample is kept only when all four inputs answer, even when the channel shows fewer; the
    // last field is left 0 here.
    const auto read = [&source]() -> std::optional<YtSample> {
        std::int32_t raw[4];
        for (int input = 1; input <= 4; ++input) {
            raw[input - 1] = source.ReadAnalog(input);
            if (raw[input - 1] < 0) return std::nullopt;
        }
        return YtSample{raw[0], raw[1], raw[2], raw[3], 0};
    };
    const auto draw = [&](const YtSample& previous, const YtSample& current) {
        for (int input = 1; input <= 4; ++input) {
            if (!Shows(channel, input)) continue;
            DrawYtSegment(previous, current, input, channel, scales, sink);
            // The ramp is written inside input A's turn, so only choices that show A write it,
            // once per drawn pair of samples.
            if (input == 1 && dauer) source.WriteOutputs(RampValue(sweep_.ClockReading(), sweep_.Params().sweepMs));
        }
    };
    return sweep_.Tick(read, draw);
}

}  // namespace movrant::rec
