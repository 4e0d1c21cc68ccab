/*
 * Tests YtRecorder, a strip-chart sweep. A start switch arms a sweep from a parameter row. Each
 * Tick then reads the source's inputs, keeps a timed record and draws one segment per shown input
 * from the previous record. With dauer set and input A shown, it also writes a ramp output. A
 * sweep ends on the tick after the sample count is reached, or on one whose elapsed time reaches
 * the sweep length, and that tick's record is dropped. The fixture shares one manual clock,
 * scripted source and recording sink, so each test moves time by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "recorder_fakes.h"
#include "recorders/yt_recorder.h"
#include "test_definition.h"

namespace movrant::rec {
namespace {

using test::Line;

// The clock starts at 5000 ms, not zero, so a record time of 0 shows that times run from the
// sweep's first kept record rather than from the clock.
class YtSweep : public ::testing::Test {
protected:
    // Starts a sweep on row `timeBase`.
    void Start(int timeBase) { ASSERT_EQ(recorder.Switch(StartSwitch::kRun, timeBase), SwitchOutcome::kStarted); }

    // One tick `stepMs` after the previous one.
    TickOutcome TickAfter(std::uint32_t stepMs, YtChannel channel = YtChannel::ABCD, bool dauer = false) {
        clock.Advance(stepMs);
        // Moves the scripted source to its next tick number, which its analog function receives;
        // the ramp test's loop skips this and only counts outputs.
        source.NextTick();
        return recorder.Tick(source, sink, channel, scales, dauer);
    }

    // Ticks every `stepMs` until the sweep ends; returns the number of ticks.
    int RunToEnd(std::uint32_t stepMs, YtChannel channel = YtChannel::ABCD, bool dauer = false) {
        // The bound stops a sweep that never ends from looping forever; the 24-hour sweep needs
        // only 1501 ticks.
        for (int ticks = 1; ticks < 100000; ++ticks) {
            if (TickAfter(stepMs, channel, dauer) == TickOutcome::kEnded) return ticks;
        }
        ADD_FAILURE() << "the sweep never ended";
        return -1;
    }

    hw::ManualClock clock{5000};
    test::ScriptedSource source;
    test::RecordingSink sink;
    InputScales scales;
    // The recorder reads this clock, so Advance and Set calls on `clock` are the only passage of
    // time it sees.
    YtRecorder recorder{clock};
};

TEST_F(YtSweep, TheSwitchRemembersThePositionItHandledLast) {
    EXPECT_EQ(recorder.HandledPosition(), StartSwitch::kStop);
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop, 3), SwitchOutcome::kUnchanged);  // the start position
    EXPECT_EQ(recorder.Switch(StartSwitch::kRun, 3), SwitchOutcome::kStarted);
    EXPECT_TRUE(recorder.Running());
    EXPECT_EQ(recorder.Params().intervalMs, 20);
    // A second run while running returns kUnchanged and keeps row 3's parameters; row 22 would
    // have given a 24-hour sweep.
    EXPECT_EQ(recorder.Switch(StartSwitch::kRun, 22), SwitchOutcome::kUnchanged);
    EXPECT_EQ(recorder.Params().sweepMs, 10000) << "a repeated run must not take new parameters";
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop, 3), SwitchOutcome::kStopped);
    EXPECT_FALSE(recorder.Running());
}

TEST_F(YtSweep, FirstRecordReadsTimeZeroAndDrawsNothing) {
    Start(3);
    // The first record has no earlier record to join, so the sink stays empty until the second
    // tick.
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Kept()[0].TimeMs, 0);
    EXPECT_EQ(recorder.Kept()[0].RawC, 30);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    // One segment per shown input, A to D, in volts.
    ASSERT_EQ(sink.lines.size(), 4u);
    // Pen 1 runs from 0 s to 0.02 s, the 20 ms step divided by 1000, at a raw reading of 10
    // divided by 51 at both ends.
    EXPECT_EQ(sink.lines[0], (Line{1, 0.0, 10 / 51.0, 0.02, 10 / 51.0}));
    EXPECT_EQ(sink.lines[3].pen, 4);
}

TEST_F(YtSweep, EndsByCountAndDropsTheEndingTicksRecord) {
    Start(3);  // 10 s, 500 samples, 20 ms
    const int ticks = RunToEnd(20);
    // Ticks give records at 0 to 9980 ms; tick 501 falls at 10000 ms and ends the sweep.
    EXPECT_EQ(ticks, 501);
    ASSERT_EQ(recorder.Count(), 500u);
    for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(recorder.Kept()[i].TimeMs, static_cast<int>(i) * 20);
    // The 501st record was drawn before the end was known, but is not kept.
    EXPECT_EQ(sink.lines.size(), 500u * 4u);
    // The last segment joins the 500th record to the dropped one, so x reaches 10000 / 1000 = 10.0
    // s.
    EXPECT_EQ(sink.lines.back().x2, 10.0);
}

TEST_F(YtSweep, EndsByTimeWhenTheTimerTicksSlowly) {
    Start(3);
    RunToEnd(70);
    // Records at 0, 70, ... 9940 are kept; the one at 10010 ends the sweep.
    EXPECT_EQ(recorder.Count(), 143u);
    EXPECT_EQ(recorder.Kept().back().TimeMs, 9940);
}

TEST_F(YtSweep, RestartAfterTheEndStartsAFreshSweep) {
    Start(0);
    RunToEnd(20);
    EXPECT_EQ(recorder.Count(), 50u);
    // The window's continuous restart: stop, then run again.
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop, 0), SwitchOutcome::kStopped);
    EXPECT_EQ(recorder.Switch(StartSwitch::kStop, 0), SwitchOutcome::kUnchanged);
    EXPECT_EQ(recorder.Count(), 50u) << "a stop keeps the records";
    EXPECT_EQ(recorder.Switch(StartSwitch::kRun, 1), SwitchOutcome::kStarted);
    // A new run clears the kept records and takes row 1's parameters.
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(recorder.Params().samples, 100);
    clock.Advance(12345);  // the new sweep's clock restarts at its first tick
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    EXPECT_EQ(recorder.Kept()[0].TimeMs, 0);
}

TEST_F(YtSweep, AFailedReadingStoresNothingAndTheSweepGoesOn) {
    Start(3);
    TickAfter(20);
    TickAfter(20);
    const std::size_t lines = sink.lines.size();
    // Only input 2 on the third tick fails; every other reading is 100.
    source.analog = [](int tick, int input) { return tick == 3 && input == 2 ? -1 : 100; };
    source.analogReads.clear();
    EXPECT_EQ(TickAfter(20), TickOutcome::kReadFailed);
    // Inputs 1 and 2 are read, then the tick stops, so inputs 3 and 4 are never read.
    EXPECT_EQ(source.analogReads, (std::vector<int>{1, 2})) << "no reading after the failed one";
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(sink.lines.size(), lines);
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    EXPECT_EQ(recorder.Count(), 3u);
    // Sweep time runs 0, 20, 40 (failed) and 60 ms, so the third kept record carries 60, not 40.
    EXPECT_EQ(recorder.Kept()[2].TimeMs, 60) << "the time stays measured across the gap";
}

TEST_F(YtSweep, FailedFirstReadingDoesNotStartTheClock) {
    Start(3);
    // Tick 1's readings fail, so nothing is kept and time zero moves to tick 2.
    source.analog = [](int tick, int) { return tick == 1 ? -1 : 5; };
    EXPECT_EQ(TickAfter(20), TickOutcome::kReadFailed);
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    EXPECT_EQ(recorder.Kept()[0].TimeMs, 0);
}

TEST_F(YtSweep, RampOnlyWithDauerAndInputAShown) {
    const struct {
        YtChannel channel;
        bool dauer;
        bool ramp;
    } rows[] = {{YtChannel::ABCD, true, true}, {YtChannel::A, true, true},  {YtChannel::AB, true, true},
                {YtChannel::CD, true, false},  {YtChannel::B, true, false}, {YtChannel::ABCD, false, false}};
    for (const auto& r : rows) {
        YtRecorder fresh{clock};
        // Row 0 gives 50 samples at 20 ms, so the sweep ends on tick 51 at 1000 ms.
        fresh.Switch(StartSwitch::kRun, 0);  // 1 s, 50 samples
        source.outputs.clear();
        int ticks = 0;
        for (;;) {
            clock.Advance(20);
            ++ticks;
            if (fresh.Tick(source, sink, r.channel, scales, r.dauer) == TickOutcome::kEnded) break;
        }
        // Rows with the ramp off must leave source.outputs empty for the whole sweep.
        if (!r.ramp) {
            EXPECT_TRUE(source.outputs.empty()) << YtChannelText(r.channel);
            continue;
        }
        // No segment on the first tick, so no ramp either; then m * 255 / 1000.
        ASSERT_EQ(source.outputs.size(), static_cast<std::size_t>(ticks - 1)) << YtChannelText(r.channel);
        EXPECT_EQ(source.outputs.front(), 5);  // 20 * 255 / 1000 = 5.1
        EXPECT_EQ(source.outputs[1], 10);      // 10.2
        EXPECT_EQ(source.outputs.back(), 255);  // the ending tick at 1000 ms
    }
}

// From these rows, RampValue(m, sweep) is m * 255 / sweep, rounded with halves to even and not
// clamped.
TEST(RampValue, HalvesGoToEvenAndTheLastTickMayPass255) {
    EXPECT_EQ(RampValue(0, 1000), 0);
    EXPECT_EQ(RampValue(2, 1020), 0);     // 0.5 -> 0
    EXPECT_EQ(RampValue(6, 1020), 2);     // 1.5 -> 2
    EXPECT_EQ(RampValue(10, 1020), 2);    // 2.5 -> 2
    EXPECT_EQ(RampValue(1000, 1000), 255);
    EXPECT_EQ(RampValue(1012, 1000), 258);  // written as computed
    // 86400000 * 255 exceeds a 32-bit int, yet the result is 255, so the product does not
    // overflow.
    EXPECT_EQ(RampValue(86400000, 86400000), 255);
}

TEST_F(YtSweep, TwentyFourHoursFillTheBufferWithExactTimesAcrossTheClocksWrap) {
    // This leaves about 40 million ms before the 32-bit counter wraps, inside the 86.4 million ms
    // sweep.
    clock.Set(0xFFFFFFFFu - 40000000u);  // the 32-bit counter wraps mid-sweep
    Start(22);
    // 86400000 / 1500 = 57600 ms per sample, so tick 1501 lands at 86400000 ms and ends the sweep.
    const int ticks = RunToEnd(57600);
    ASSERT_EQ(recorder.Count(), 1500u);
    EXPECT_EQ(ticks, 1501);
    for (std::size_t i = 0; i < 1500; ++i) ASSERT_EQ(recorder.Kept()[i].TimeMs, static_cast<int>(i) * 57600);
    // 1499 * 57600 = 86342400 ms, exact despite the wrap.
    EXPECT_EQ(recorder.Kept().back().TimeMs, 86342400);
}

TEST_F(YtSweep, AFullBufferIsNeverWrittenPast) {
    Start(22);
    RunToEnd(57600);
    ASSERT_EQ(recorder.Count(), 1500u);
    // The 24-hour sweep ran the count up to the buffer's size; a further
    // tick (the timer may fire once more before the stop) must end it.
    const YtSample last = recorder.Kept().back();
    const std::size_t lines = sink.lines.size();
    // The count already equals the 1500-record buffer, so this extra tick ends without storing or
    // drawing.
    EXPECT_EQ(TickAfter(1), TickOutcome::kEnded);
    EXPECT_EQ(recorder.Count(), 1500u);
    EXPECT_EQ(recorder.Kept().back().TimeMs, last.TimeMs);
    EXPECT_EQ(sink.lines.size(), lines) << "nothing drawn on a full buffer";
}

TEST_F(YtSweep, RepaintDrawsExactlyWhatTheTicksDrewForTheKeptRecords) {
    const SensorDefinition def = test::TenthsDefinition();
    scales.definitions[0] = &def;
    // Readings vary with tick and input, so a segment drawn from the wrong record would differ.
    source.analog = [](int tick, int input) { return (tick * 7 + input * 31) % 300; };
    for (YtChannel channel : {YtChannel::A, YtChannel::AB, YtChannel::D, YtChannel::ABCD}) {
        YtRecorder fresh{clock};
        fresh.Switch(StartSwitch::kRun, 0);
        sink.lines.clear();
        while (true) {
            clock.Advance(20);
            source.NextTick();
            if (fresh.Tick(source, sink, channel, scales, false) == TickOutcome::kEnded) break;
        }
        // The ending tick's segments are on the screen but its record is not kept.
        std::vector<Line> ticked(sink.lines.begin(), sink.lines.end());
        const double lastX = static_cast<double>(fresh.Kept().back().TimeMs) / 1000.0;
        // Drops the ending tick's segments, the only ones reaching past the last kept time.
        std::erase_if(ticked, [lastX](const Line& l) { return l.x2 > lastX; });
        test::RecordingSink repaint;
        fresh.Repaint(repaint, channel, scales);
        // Sorting compares the two sets of segments regardless of the order they were drawn in.
        std::sort(ticked.begin(), ticked.end());
        std::sort(repaint.lines.begin(), repaint.lines.end());
        EXPECT_EQ(ticked, repaint.lines) << YtChannelText(channel);
        EXPECT_FALSE(repaint.lines.empty());
    }
}

TEST_F(YtSweep, ChartValuesFollowTheChoiceAndTheDefinitions) {
    const SensorDefinition def = test::TenthsDefinition();
    scales.definitions[0] = &def;
    // Input 1 holds 300 and input 2 holds 51 raw counts; 51 counts make 1.0 V on a volts axis.
    const YtSample s{300, 51, 0, 0, 0};
    EXPECT_EQ(YtChartValue(s, 1, YtChannel::A, scales), 255.0) << "the definition axis, clamped to the table";
    EXPECT_EQ(YtChartValue(s, 1, YtChannel::AB, scales), 300 / 51.0) << "two inputs: volts";
    EXPECT_EQ(YtChartValue(s, 2, YtChannel::B, scales), 1.0);
}

TEST(YtYAxis, DefinitionAxisVoltsAndTheMbad210Rule) {
    const SensorDefinition def = test::TenthsDefinition();
    InputScales none;
    InputScales withA;
    withA.definitions[0] = &def;
    InputScales withAll;
    withAll.definitions = {&def, &def, &def, &def};
    const struct {
        YtChannel channel;
        const InputScales* scales;
        hw::DeviceKind kind;
        bool def;
        int defInput;
        double ymax;
    } rows[] = {
        {YtChannel::A, &withA, hw::kSimulation, true, 1, 1000},  {YtChannel::A, &withA, hw::kMbad210, true, 1, 1000},
        {YtChannel::B, &withA, hw::kSimulation, false, 0, 5},    {YtChannel::AB, &withAll, hw::kSimulation, false, 0, 5},
        {YtChannel::D, &withAll, hw::kSimulation, true, 4, 1000}, {YtChannel::A, &none, hw::kMbad210, false, 0, 10},
        {YtChannel::B, &none, hw::kMbad210, false, 0, 10},       {YtChannel::AB, &none, hw::kMbad210, false, 0, 10},
        {YtChannel::AB, &withAll, hw::kMbad210, false, 0, 10},   {YtChannel::C, &none, hw::kMbad210, false, 0, 5},
        {YtChannel::ABCD, &none, hw::kMbad210, false, 0, 5},     {YtChannel::A, &none, hw::kDl410, false, 0, 5},
    };
    // In these rows, the definition axis, with a range of 1000, is used only when one input is
    // shown and has a definition. Otherwise the axis is volts: 10 V on kMbad210 for A, B or AB,
    // and 5 V in every other case.
    for (const auto& r : rows) {
        const YtAxisSetup axis = YtYAxis(r.channel, *r.scales, r.kind);
        EXPECT_EQ(axis.definitionAxis, r.def) << YtChannelText(r.channel) << " " << r.kind;
        EXPECT_EQ(axis.definitionInput, r.defInput) << YtChannelText(r.channel);
        EXPECT_EQ(axis.ymax, r.ymax) << YtChannelText(r.channel) << " " << r.kind;
    }
}

}  // namespace
}  // namespace movrant::rec
