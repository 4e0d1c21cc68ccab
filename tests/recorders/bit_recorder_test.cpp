/*
 * Checks a recorder that samples eight digital inputs at an interval and draws each input as a
 * level line, with an edge line where it changes. It keeps every reading for repaint and export.
 * Each test switches it to run, then ticks it on a hand-set clock against a scripted input source
 * and a sink that records the lines.
 */
#include <gtest/gtest.h>

#include "recorder_fakes.h"
#include "recorders/bit_recorder.h"
#include "recorders/export_text.h"

namespace movrant::rec {
namespace {

using test::Line;

class BitSweep : public ::testing::Test {
protected:
    // The clock moves first, so the recorder reads the new tick's inputs at the new time. The
    // first kept record has time 0, at clock 120.
    TickOutcome TickAfter(std::uint32_t stepMs) {
        clock.Advance(stepMs);
        source.NextTick();
        return recorder.Tick(source, sink);
    }

    hw::ManualClock clock{100};
    test::ScriptedSource source;
    test::RecordingSink sink;
    BitRecorder recorder{clock};
};

TEST_F(BitSweep, SteadyInputsGiveEightFlatLevels) {
    source.inputs = [](int) { return 0b10100101; };
    recorder.Switch(StartSwitch::kRun, 0);
    TickAfter(20);
    EXPECT_TRUE(sink.lines.empty());
    TickAfter(20);
    ASSERT_EQ(sink.lines.size(), 8u) << "no edges when nothing changes";
    for (int k = 0; k < 8; ++k) {
        // Input k is drawn at k when low and at k + 0.5 when high; bits 0, 2, 5 and 7 of
        // 0b10100101 are high.
        const double y = k + (((0b10100101 >> k) & 1) ? 0.5 : 0.0);
        EXPECT_EQ(sink.lines[static_cast<std::size_t>(k)], (Line{kBitPen, 0.0, y, 0.02, y})) << k;
    }
}

TEST_F(BitSweep, AChangeDrawsTheHeldLevelThenTheEdgeAtTheNewSample) {
    source.inputs = [](int tick) { return tick >= 3 ? 0b1000 : 0; };
    recorder.Switch(StartSwitch::kRun, 3);
    TickAfter(20);
    TickAfter(20);
    sink.lines.clear();
    TickAfter(20);  // input 3 goes high at 40 ms
    ASSERT_EQ(sink.lines.size(), 9u);
    // Each tick draws the levels from the last sample to this one, 0.02 to 0.04 s. The edge
    // follows its own input's level line, which moves every later input one place on.
    EXPECT_EQ(sink.lines[3], (Line{kBitPen, 0.02, 3.0, 0.04, 3.0})) << "the low level held since the last sample";
    EXPECT_EQ(sink.lines[4], (Line{kBitPen, 0.04, 3.5, 0.04, 3.0})) << "the edge, from the new level to the old";
    sink.lines.clear();
    TickAfter(20);
    EXPECT_EQ(sink.lines[3], (Line{kBitPen, 0.04, 3.5, 0.06, 3.5}));
}

// 0x100 and 0x300 have no bits in the low byte, so only eight flat lines appear, while the kept
// record holds all of 0x300, which is 768.
TEST_F(BitSweep, BitsAboveSevenAreKeptButNotDrawn) {
    source.inputs = [](int tick) { return tick % 2 ? 0x100 : 0x300; };
    recorder.Switch(StartSwitch::kRun, 3);
    TickAfter(20);
    TickAfter(20);
    EXPECT_EQ(sink.lines.size(), 8u);
    EXPECT_EQ(recorder.Kept()[1].Inputs, 0x300);
    EXPECT_EQ(BitExportLine(recorder.Kept()[1], ','), "0,02\t768\r\n");
}

TEST_F(BitSweep, OneSecondKeepsFiftyAndRepaintMatchesTheTicks) {
    source.inputs = [](int tick) { return (tick * 37) & 0xFF; };
    recorder.Switch(StartSwitch::kRun, 0);
    int ticks = 0;
    while (TickAfter(20) != TickOutcome::kEnded) ++ticks;
    EXPECT_EQ(recorder.Count(), 50u);
    EXPECT_EQ(recorder.Params().intervalMs, 20);
    std::vector<Line> ticked = sink.lines;
    // Fifty records at 20 ms end at 0.98 s, so lines reaching past that are dropped before the
    // comparison with the repaint.
    std::erase_if(ticked, [](const Line& l) { return l.x2 > 0.98 || l.x1 > 0.98; });
    test::RecordingSink repaint;
    recorder.Repaint(repaint);
    EXPECT_EQ(ticked, repaint.lines) << "same lines in the same order";
}

TEST_F(BitSweep, AFailedReadingStoresNothing) {
    source.inputs = [](int tick) { return tick == 2 ? -1 : 1; };
    recorder.Switch(StartSwitch::kRun, 3);
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    EXPECT_EQ(TickAfter(20), TickOutcome::kReadFailed);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(TickAfter(20), TickOutcome::kKept);
    EXPECT_EQ(recorder.Kept()[1].TimeMs, 40);
}

TEST_F(BitSweep, TwentyFourHoursKeepFifteenHundredRecordsAndStopThere) {
    recorder.Switch(StartSwitch::kRun, 22);
    int ticks = 0;
    while (TickAfter(57600) != TickOutcome::kEnded) ++ticks;
    // 1500 intervals of 57600 ms make 86400000 ms, which is twenty-four hours.
    EXPECT_EQ(ticks, 1500);
    ASSERT_EQ(recorder.Count(), 1500u);
    EXPECT_EQ(recorder.Kept()[1499].TimeMs, 1499 * 57600);
    recorder.Switch(StartSwitch::kStop, 22);
    EXPECT_EQ(recorder.Count(), 1500u);
}

}  // namespace
}  // namespace movrant::rec
