// The X-Y recorder's rules without a window: one reading per tick for equal
// inputs, the moved-point rule, the cursor's exclusive-or, start and stop,
// and the full memory.
#include "recorders/xy_recorder.h"

#include <gtest/gtest.h>

#include "../recorder_fakes.h"

namespace movrant::rec {
namespace {

using test::CursorAt;
using test::Line;
using test::RecordingSink;
using test::ScriptedSource;
using test::SegmentOf;

// A source playing `rows`, one a tick.
ScriptedSource Playing(std::vector<ScriptedSource::Row> rows) {
    ScriptedSource source;
    source.analog = ScriptedSource::Rows(std::move(rows));
    return source;
}

XyAxes VoltAxes(int inputX, int inputY) {
    XyAxes axes{inputX, inputY, {}};
    axes.scales.countsPerVolt = 51.0;
    return axes;
}

// Runs `ticks` ticks, stepping the script after each.
void RunTicks(XyRecorder& recorder, const XyAxes& axes, ScriptedSource& source, XyCursorSink& sink, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        recorder.Tick(axes, source, sink);
        source.NextTick();
    }
}

TEST(XyRecorder, SameInputOnBothAxesReadsOnceAndRecordsTheDiagonal) {
    ScriptedSource source = Playing({{51, 0, 0, 0}, {102, 0, 0, 0}, {153, 0, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    RunTicks(recorder, VoltAxes(1, 1), source, sink, 3);

    EXPECT_EQ(source.analogReads, (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(recorder.Count(), 3);
    for (const XyPoint& p : recorder.Points()) EXPECT_EQ(p.RawX, p.RawY);
    EXPECT_EQ(recorder.Points()[2], (XyPoint{153, 153}));
    EXPECT_EQ(recorder.Cursor(), (XyChartPoint{3.0, 3.0}));
}

TEST(XyRecorder, DifferentInputsReadXThenY) {
    ScriptedSource source = Playing({{10, 20, 30, 40}});
    RecordingSink sink;
    XyRecorder recorder;
    const XyTickResult result = recorder.Tick(VoltAxes(4, 3), source, sink);
    EXPECT_EQ(source.analogReads, (std::vector<int>{4, 3}));
    EXPECT_EQ(result.raw, (XyPoint{40, 30}));
}

TEST(XyRecorder, CursorErasesTheOldMarkerBeforeTheTraceAndDrawsTheNewAfter) {
    ScriptedSource source = Playing({{51, 102, 0, 0}, {102, 51, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    RunTicks(recorder, VoltAxes(1, 2), source, sink, 2);

    // First tick: no marker on the screen yet, so nothing is erased.
    EXPECT_EQ(sink.lines,
              (std::vector<Line>{CursorAt(1, 2), CursorAt(1, 2), SegmentOf(1, 2, 2, 1), CursorAt(2, 1)}));
}

TEST(XyRecorder, SteadyInputRecordsOnceButTheCursorStillBlinksInPlace) {
    ScriptedSource source = Playing({{100, 200, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    RunTicks(recorder, VoltAxes(1, 2), source, sink, 50);

    EXPECT_EQ(recorder.Count(), 1);
    EXPECT_EQ(recorder.GaugePosition(), kXyGaugeMaximum);
    EXPECT_EQ(sink.Segments(), 0u);
    // Erased and drawn again at the same place on every tick after the first.
    EXPECT_EQ(sink.lines.size(), 1u + 2u * 49u);
}

TEST(XyRecorder, RepaintDrawsTheTraceAndMakesTheNextTickRecordAgain) {
    ScriptedSource source = Playing({{51, 51, 0, 0}, {102, 51, 0, 0}, {102, 51, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    const XyAxes axes = VoltAxes(1, 2);
    RunTicks(recorder, axes, source, sink, 3);
    ASSERT_EQ(recorder.Count(), 2);

    RecordingSink repaint;
    recorder.Repaint(axes, repaint);
    EXPECT_EQ(repaint.lines, (std::vector<Line>{SegmentOf(1, 1, 2, 1)}));
    EXPECT_EQ(recorder.Cursor().x, -1.0);

    // The same reading again: kept once more (a zero-length piece), and the
    // marker the repaint wiped is not "erased" into the picture.
    RecordingSink after;
    recorder.Tick(axes, source, after);
    EXPECT_EQ(recorder.Count(), 3);
    EXPECT_EQ(after.lines, (std::vector<Line>{SegmentOf(2, 1, 2, 1), CursorAt(2, 1)}));
}

TEST(XyRecorder, NoRecordingWhileTheSwitchIsDown) {
    ScriptedSource source = Playing({{1, 2, 0, 0}, {3, 4, 0, 0}, {5, 6, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    RunTicks(recorder, VoltAxes(1, 2), source, sink, 3);
    EXPECT_EQ(recorder.Count(), 0);
    EXPECT_EQ(sink.Segments(), 0u);
    EXPECT_EQ(recorder.Cursor(), (XyChartPoint{5 / 51.0, 6 / 51.0}));
}

TEST(XyRecorder, FailedReadingEndsTheTickBeforeAnythingIsDrawnOrKept) {
    struct Case {
        const char* name;
        ScriptedSource::Row row;
        int inputY;
    } cases[] = {{"X fails", {-1, 7, 0, 0}, 2}, {"Y fails", {7, -1, 0, 0}, 2}, {"same input fails", {-1, 7, 0, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSource good = Playing({{51, 51, 0, 0}});
        ScriptedSource bad = Playing({c.row});
        RecordingSink sink;
        XyRecorder recorder;
        recorder.Switch(StartSwitch::kRun);
        recorder.Tick(VoltAxes(1, c.inputY), good, sink);
        const std::size_t drawnBefore = sink.lines.size();
        EXPECT_EQ(recorder.Tick(VoltAxes(1, c.inputY), bad, sink).outcome, XyTickOutcome::NoAnswer);
        EXPECT_EQ(sink.lines.size(), drawnBefore);
        EXPECT_EQ(recorder.Count(), 1);
        EXPECT_EQ(recorder.Cursor(), (XyChartPoint{1.0, 1.0}));
    }
}

TEST(XyRecorder, FirstPullOnlyStartsAndEveryLaterMoveEmpties) {
    ScriptedSource source = Playing({{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    EXPECT_EQ(recorder.Switch(StartSwitch::kRun), SwitchOutcome::kUnchanged);  // handled position starts at kRun
    EXPECT_TRUE(recorder.Recording());
    RunTicks(recorder, VoltAxes(1, 2), source, sink, 3);
    ASSERT_EQ(recorder.Count(), 3);
    EXPECT_EQ(recorder.GaugePosition(), kXyGaugeMaximum - 2);

    // The user's own stop discards the recording, as a start does.
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop), SwitchOutcome::kStopped);
    EXPECT_EQ(recorder.Count(), 0);
    EXPECT_TRUE(recorder.Points().empty());
    EXPECT_EQ(recorder.GaugePosition(), 0);
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop), SwitchOutcome::kUnchanged);  // told twice: nothing more
    EXPECT_EQ(recorder.Switch(StartSwitch::kRun), SwitchOutcome::kStarted);
    EXPECT_EQ(recorder.Count(), 0);
}

// Every tick a new point, so each one is kept.
ScriptedSource Moving() {
    ScriptedSource source;
    source.analog = [](int tick, int input) { return input == 1 ? tick % 256 : tick / 256; };
    return source;
}

TEST(XyRecorder, FullMemoryStopsRecordingButKeepsEveryPoint) {
    ScriptedSource source = Moving();
    RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    const XyAxes axes = VoltAxes(1, 2);
    int lastGaugeWhileRecording = -1;
    for (; source.tick < kXyCapacity - 1; ++source.tick) {
        ASSERT_EQ(recorder.Tick(axes, source, sink).outcome, XyTickOutcome::Recorded);
        lastGaugeWhileRecording = recorder.GaugePosition();
    }
    EXPECT_EQ(lastGaugeWhileRecording, 3);  // set for the point with index 8189
    EXPECT_EQ(recorder.Count(), kXyCapacity - 1);

    const XyTickResult last = recorder.Tick(axes, source, sink);  // the 8191st point
    EXPECT_EQ(last.outcome, XyTickOutcome::Full);
    EXPECT_EQ(recorder.SwitchPosition(), StartSwitch::kStop);
    EXPECT_EQ(recorder.GaugePosition(), 0);
    ASSERT_EQ(recorder.Count(), kXyCapacity);
    EXPECT_EQ(recorder.Points().back(), (XyPoint{(kXyCapacity - 1) % 256, (kXyCapacity - 1) / 256}));
    EXPECT_EQ(sink.Segments(), static_cast<std::size_t>(kXyCapacity - 1));

    // The window moves the switch down to match: that is no user's stop.
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop), SwitchOutcome::kUnchanged);
    EXPECT_EQ(recorder.Count(), kXyCapacity);

    // Later ticks only move the cursor; a repaint still shows the whole trace.
    ++source.tick;
    EXPECT_EQ(recorder.Tick(axes, source, sink).outcome, XyTickOutcome::Shown);
    EXPECT_EQ(recorder.Count(), kXyCapacity);
    RecordingSink repaint;
    recorder.Repaint(axes, repaint);
    EXPECT_EQ(repaint.Segments(), static_cast<std::size_t>(kXyCapacity - 1));

    // Only the next start empties it.
    EXPECT_EQ(recorder.Switch(StartSwitch::kRun), SwitchOutcome::kStarted);
    EXPECT_EQ(recorder.Count(), 0);
}

TEST(XyRecorder, RepaintReadsTheKeptPointsUnderTheCurrentChoices) {
    ScriptedSource source = Playing({{51, 102, 0, 0}, {102, 153, 0, 0}});
    RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    RunTicks(recorder, VoltAxes(1, 2), source, sink, 2);

    SensorDefinition definition;
    XyAxes changed = VoltAxes(3, 4);
    changed.scales.definitions[2] = &definition;  // input C: a definition axis, raw values
    changed.scales.countsPerVolt = 102.0;
    RecordingSink repaint;
    recorder.Repaint(changed, repaint);
    EXPECT_EQ(repaint.lines, (std::vector<Line>{SegmentOf(51, 1.0, 102, 1.5)}));
}

}  // namespace
}  // namespace movrant::rec
