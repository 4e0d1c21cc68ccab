#include "recorders/xy_recorder.h"

namespace movrant::rec {

XyRecorder::XyRecorder() : buffer_(static_cast<std::size_t>(kXyCapacity)) {}

namespace {

void DrawTracePiece(SegmentSink& sink, XyChartPoint from, XyChartPoint to) {
    sink.DrawSegment(kXyTracePen, from.x, from.y, to.x, to.y);
}

}  // namespace

XyTickResult XyRecorder::Tick(const XyAxes& axes, ReadingSource& source, XyCursorSink& sink) {
    XyTickResult result;
    const std::int32_t rawX = source.ReadAnalog(axes.inputX);
    if (rawX < 0) return result;
    std::int32_t rawY = rawX;
    if (axes.inputY != axes.inputX) {
        rawY = source.ReadAnalog(axes.inputY);
        if (rawY < 0) return result;
    }
    result.raw = {rawX, rawY};
    result.chart = XyChartPointOf(axes, rawX, rawY);
    result.outcome = XyTickOutcome::Shown;

    if (cursor_.x >= 0) sink.ToggleCursor(cursor_);  // erases the last tick's marker
    // Exact comparison: any change of a reading moves the point, and a
    // steady input keeps the memory free.
    if (cursor_ != result.chart && Recording()) {
        const auto index = static_cast<std::size_t>(count_);
        buffer_[index] = result.raw;
        if (count_ > 0) {
            const XyPoint& previous = buffer_[index - 1];
            DrawTracePiece(sink, XyChartPointOf(axes, previous.RawX, previous.RawY), result.chart);
        }
        if (count_ < kXyCapacity - 1) {
            gauge_ = kXyGaugeMaximum - count_;
            ++count_;
            result.outcome = XyTickOutcome::Recorded;
        } else {
            // The memory is full. Recording stops by itself, but the points
            // stay on the chart and in the export until the next start: a
            // full recording is the one most worth keeping.
            count_ = kXyCapacity;
            switchPosition_ = StartSwitch::kStop;
            handledPosition_ = StartSwitch::kStop;
            gauge_ = 0;
            result.outcome = XyTickOutcome::Full;
        }
    }
    sink.ToggleCursor(result.chart);
    cursor_ = result.chart;
    return result;
}

SwitchOutcome XyRecorder::Switch(StartSwitch position) {
    switchPosition_ = position;
    if (position == handledPosition_) return SwitchOutcome::kUnchanged;
    count_ = 0;
    gauge_ = 0;
    simulation_.Clear();
    handledPosition_ = position;
    return position == StartSwitch::kRun ? SwitchOutcome::kStarted : SwitchOutcome::kStopped;
}

void DrawXyRecord(std::span<const XyPoint> points, const XyAxes& axes, SegmentSink& sink) {
    if (points.size() < 2) return;
    XyChartPoint from = XyChartPointOf(axes, points[0].RawX, points[0].RawY);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const XyChartPoint to = XyChartPointOf(axes, points[i].RawX, points[i].RawY);
        DrawTracePiece(sink, from, to);
        from = to;
    }
}

void XyRecorder::Repaint(const XyAxes& axes, SegmentSink& sink) {
    DrawXyRecord(Points(), axes, sink);
    cursor_.x = -1.0;
}

}  // namespace movrant::rec
