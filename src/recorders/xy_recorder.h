#pragma once
// The X-Y recorder without its window: the kept points, the cursor that
// follows the current point, the start switch it answers to and the memory
// gauge. Readings come from the recorders' ReadingSource and the trace goes
// to their SegmentSink, so the window, the command line and the tests share
// every rule; only the cursor is the X-Y recorder's own.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "recorders/reading_source.h"
#include "recorders/segment_sink.h"
#include "recorders/simulation_mark.h"
#include "recorders/start_switch.h"
#include "recorders/xy_axes.h"

namespace movrant::rec {

// One kept point: the raw readings of the two inputs chosen at that moment.
// It does not say which inputs those were; it is always read under the
// current choices.
struct XyPoint {
    std::int32_t RawX = 0;
    std::int32_t RawY = 0;
    friend bool operator==(const XyPoint&, const XyPoint&) = default;
};

inline constexpr std::int32_t kXyCapacity = 8191;
inline constexpr std::int32_t kXyGaugeMaximum = 8192;

// The trace's one pen: its pieces are segments between two chart points.
inline constexpr int kXyTracePen = 0;

// Where a tick draws: the trace's pieces as every recorder's segments, drawn
// over what is there, and the cursor.
class XyCursorSink : public SegmentSink {
public:
    // The cursor marker at a point, in exclusive-or: drawn twice at the same
    // point it is gone and the picture is as before.
    virtual void ToggleCursor(XyChartPoint point) = 0;
};

enum class XyTickOutcome {
    NoAnswer,  // a reading failed: nothing drawn, nothing kept
    Shown,     // cursor and labels only
    Recorded,  // the point was kept
    Full,      // the point was the last one the memory holds: recording has
               // stopped and everything kept stays
};

struct XyTickResult {
    XyTickOutcome outcome = XyTickOutcome::NoAnswer;
    XyPoint raw{};         // the readings, when there were both
    XyChartPoint chart{};  // where the cursor now is
};

// The trace through `points` under `axes`: what a repaint draws.
void DrawXyRecord(std::span<const XyPoint> points, const XyAxes& axes, SegmentSink& sink);

class XyRecorder {
public:
    XyRecorder();

    // Reads the two inputs (one when both axes show the same), moves the
    // cursor, and keeps the point when it has moved and recording is on.
    XyTickResult Tick(const XyAxes& axes, ReadingSource& source, XyCursorSink& sink);

    // The start switch now stands at `position`. A change away from the
    // position handled last empties the memory, in either direction (a start
    // and the user's stop alike), and the chart should be repainted without
    // a trace. At the start the switch is at kStop while the handled
    // position is kRun, so the first pull only starts: kUnchanged.
    SwitchOutcome Switch(StartSwitch position);

    // After the chart has painted itself: the kept trace again, under the
    // current choices. The repaint wiped the cursor, so the next tick draws
    // it afresh and counts its point as moved.
    void Repaint(const XyAxes& axes, SegmentSink& sink);

    std::span<const XyPoint> Points() const { return {buffer_.data(), static_cast<std::size_t>(count_)}; }
    std::int32_t Count() const { return count_; }
    StartSwitch SwitchPosition() const { return switchPosition_; }
    bool Recording() const { return switchPosition_ == StartSwitch::kRun; }
    // The memory gauge: 8192 less the index of the point kept last; 0 after
    // a start, a stop, or when the memory has filled.
    int GaugePosition() const { return gauge_; }
    // Where the marker was drawn last; x is -1 when none is on the screen.
    XyChartPoint Cursor() const { return cursor_; }

    // The window dropped to the simulation while recording: the points from
    // the next one kept on are simulated. A change of the switch forgets it,
    // as it empties the memory.
    void MarkSimulationFrom() {
        if (Recording()) simulation_.Mark(count_);
    }
    // The index of the first simulated point; nothing while all were measured.
    std::optional<std::int32_t> SimulationFromPoint() const {
        if (!simulation_.Where()) return std::nullopt;
        return static_cast<std::int32_t>(*simulation_.Where());
    }

private:
    std::vector<XyPoint> buffer_;
    std::int32_t count_ = 0;
    XyChartPoint cursor_{-1.0, -1.0};
    StartSwitch switchPosition_ = StartSwitch::kStop;
    StartSwitch handledPosition_ = StartSwitch::kRun;
    int gauge_ = kXyGaugeMaximum;
    SimulationMark simulation_;
};

}  // namespace movrant::rec
