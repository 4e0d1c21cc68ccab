/*
 * Draws the bit recorder's traces and runs its tick. Each pair of successive samples becomes, per
 * input bit, a horizontal segment at the previous level and a vertical edge where the bit flipped.
 * Tick hands the board read and this drawing to the shared sweep as lambdas, and a repaint redraws
 * all kept pairs through the same segment routine.
 */
#include "recorders/bit_recorder.h"

#include <optional>

namespace movrant::rec {

void DrawBitSegments(const BitSample& previous, const BitSample& current, SegmentSink& sink) {
    const double tp = static_cast<double>(previous.TimeMs) / 1000.0;
    const double t = static_cast<double>(current.TimeMs) / 1000.0;
    for (int k = 0; k < kBitTraces; ++k) {
        const int p = (previous.Inputs >> k) & 1;
        const int c = (current.Inputs >> k) & 1;
        // Input 3 sits at y = 3 when low and y = 3.5 when high, so each trace spans half a unit
        // and neighbouring traces never overlap.
        const double yp = k + 0.5 * p;
        const double yc = k + 0.5 * c;
        sink.DrawSegment(kBitPen, tp, yp, t, yp);
        if (p != c) sink.DrawSegment(kBitPen, t, yc, t, yp);
    }
}

void DrawBitRecord(std::span<const BitSample> kept, SegmentSink& sink) {
    // Starts at 1 because each segment needs a predecessor; fewer than two kept samples draw
    // nothing.
    for (std::size_t i = 1; i < kept.size(); ++i) DrawBitSegments(kept[i - 1], kept[i], sink);
}

TickOutcome BitRecorder::Tick(ReadingSource& source, SegmentSink& sink) {
    const auto read = [&source]() -> std::optional<BitSample> {
        const std::int32_t inputs = source.ReadInputs();
        if (inputs < 0) return std::nullopt;
        // A negative reading yields no sample, so the sweep reports a failed read; the time 0 here
        // is overwritten by the sweep's stamp.
        return BitSample{inputs, 0};
    };
    const auto draw = [&sink](const BitSample& previous, const BitSample& current) {
        DrawBitSegments(previous, current, sink);
    };
    return sweep_.Tick(read, draw);
}

}  // namespace movrant::rec
