// What the recorder pages show of a recording in progress: sweep progress in
// the units of each time base, the Y-t values, the X-Y points left; and where
// a recording went on with simulated values.
#include "recorders/progress_text.h"

#include <gtest/gtest.h>

#include "recorder_fakes.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"
#include "test_definition.h"

namespace movrant::rec {
namespace {

// Each case gives the elapsed time, the time base row whose sweepMs is the length, and the decimal
// separator; row 3 is the 10 s sweep, row 11 the 20 min one and row 22 the 24 h one. Under a
// minute the text shows seconds with one truncated decimal, so 4299 ms reads 4,2 s. Minute sweeps
// show m:ss and hour sweeps show h:mm, so 3 h 5 min 59.999 s on row 22 reads 3:05. A time past the
// length is clamped, so 10020 ms of a 10000 ms sweep reads 10,0 s.
TEST(SweepProgressText, ReadsInTheUnitsOfTheTimeBase) {
    const struct {
        std::uint32_t elapsedMs;
        int timeBase;
        char separator;
        const char* text;
    } cases[] = {
        {4200, 3, ',', "4,2 s von 10 s"},
        {4299, 3, ',', "4,2 s von 10 s"},  // a tenth shows once it has passed
        {0, 0, ',', "0,0 s von 1 s"},
        {59999, 7, '.', "59.9 s von 60 s"},
        {72000, 11, ',', "1:12 von 20:00 min"},
        {5000, 8, ',', "0:05 von 2:00 min"},
        {3599999, 14, ',', "59:59 von 60:00 min"},
        {(3 * 60 + 5) * 60000u + 59999, 22, ',', "3:05 von 24:00 h"},
        {0, 15, ',', "0:00 von 2:00 h"},
        // The sweep's last tick may come after its length: never beyond it.
        {10020, 3, ',', "10,0 s von 10 s"},
        {7300000, 15, ',', "2:00 von 2:00 h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SweepProgressText(c.elapsedMs, TimeBaseAt(c.timeBase).sweepMs, c.separator), c.text)
            << c.elapsedMs << " ms on row " << c.timeBase;
    }
}

TEST(SweepProgressText, EveryTimeBaseNamesTheUnitOfItsItem) {
    for (int row = 0; row < kTimeBaseCount; ++row) {
        const TimeBase& base = TimeBaseAt(row);
        const std::string text = SweepProgressText(0, base.sweepMs, ',');
        const std::string_view item = base.text;
        // "Sekunde" also matches the plural "Sekunden", so every seconds row expects " s". Any row
        // naming neither seconds nor minutes is taken to be in hours.
        const char* unit = item.find("Sekunde") != std::string_view::npos  ? " s"
                           : item.find("Minuten") != std::string_view::npos ? " min"
                                                                            : " h";
        EXPECT_TRUE(text.ends_with(unit)) << item << ": " << text;
    }
}

// The texts of YtValueTexts in order, with the input of each in front.
std::string Joined(const std::vector<YtInputValue>& values) {
    std::string text;
    // Each value becomes "input=text;", so the cases below check which inputs are shown and in
    // what order, as well as the texts.
    for (const YtInputValue& v : values) text += std::to_string(v.input) + "=" + v.text + ";";
    return text;
}

TEST(YtValueTexts, ShownInputsInTheirUnits) {
    const SensorDefinition tenths = test::TenthsDefinition();
    InputScales scales;
    scales.countsPerVolt = 51.0;
    scales.definitions[1] = &tenths;  // input B: raw / 10 - 5 in "X"
    // At 51 counts per volt, A's 102 reads 2,00 V and D's 255 reads 5,00 V. B goes through the
    // tenths table, so 120 / 10 - 5 = 7,00 X.
    const YtSample sample{102, 120, 0, 255, 0};
    const struct {
        YtChannel channel;
        const char* text;
    } cases[] = {
        {YtChannel::A, "1=A: 2,00 V;"},
        {YtChannel::B, "2=B: 7,00 X;"},
        {YtChannel::AB, "1=A: 2,00 V;2=B: 7,00 X;"},
        {YtChannel::CD, "3=C: 0,00 V;4=D: 5,00 V;"},
        {YtChannel::ABCD, "1=A: 2,00 V;2=B: 7,00 X;3=C: 0,00 V;4=D: 5,00 V;"},
    };
    for (const auto& c : cases) EXPECT_EQ(Joined(YtValueTexts(sample, c.channel, scales, ',')), c.text) << c.text;
}

// The count is grouped in thousands with dots, and only exactly 1 takes the singular "Punkt". A
// negative count is shown as 0.
TEST(XyPointsLeftText, GroupsThousandsAndCountsOnePoint) {
    const struct {
        std::int32_t left;
        const char* text;
    } cases[] = {{8191, "noch 8.191 Punkte"}, {7905, "noch 7.905 Punkte"}, {1000, "noch 1.000 Punkte"},
                 {999, "noch 999 Punkte"},    {2, "noch 2 Punkte"},        {1, "noch 1 Punkt"},
                 {0, "noch 0 Punkte"},        {-3, "noch 0 Punkte"},       {1234567, "noch 1.234.567 Punkte"}};
    for (const auto& c : cases) EXPECT_EQ(XyPointsLeftText(c.left), c.text) << c.left;
}

TEST(SimulationMark, ASweepKeepsTheClockOfTheFirstLossUntilTheNextStart) {
    hw::ManualClock clock{5000};
    test::ScriptedSource source;
    test::RecordingSink sink;
    const InputScales scales;
    YtRecorder recorder{clock};
    // Each call moves the clock 20 ms before stepping the script, so the sixth call reads script
    // tick 6, the one set to fail below.
    const auto tick = [&] {
        clock.Advance(20);
        source.NextTick();
        return recorder.Tick(source, sink, YtChannel::A, scales, false);
    };
    // No sweep is running yet, so this mark has nothing to attach to and nothing is kept.
    recorder.MarkSimulationFrom();
    EXPECT_FALSE(recorder.SimulationFromMs()) << "no sweep is running";

    recorder.Switch(StartSwitch::kRun, 3);
    for (int i = 0; i < 5; ++i) tick();  // records at 0, 20 .. 80 ms
    EXPECT_FALSE(recorder.SimulationFromMs());
    source.analog = [](int t, int) { return t == 6 ? -1 : 7; };
    // The five earlier records lie at 0 to 80 ms, so this failed sixth tick falls at 100 ms, the
    // value the mark then keeps.
    ASSERT_EQ(tick(), TickOutcome::kReadFailed);
    recorder.MarkSimulationFrom();
    EXPECT_EQ(recorder.SimulationFromMs(), 100u);
    tick();
    recorder.MarkSimulationFrom();  // a later loss does not move it
    EXPECT_EQ(recorder.SimulationFromMs(), 100u);

    recorder.Switch(StartSwitch::kStop, 3);
    EXPECT_EQ(recorder.SimulationFromMs(), 100u) << "a stop keeps the chart as it is";
    // A new run clears the mark, so a loss marked before the sweep's first record is placed at 0
    // ms.
    recorder.Switch(StartSwitch::kRun, 3);
    EXPECT_FALSE(recorder.SimulationFromMs());
    recorder.MarkSimulationFrom();  // lost before the sweep's first record
    EXPECT_EQ(recorder.SimulationFromMs(), 0u);
}

TEST(SimulationMark, XyKeepsTheIndexOfTheFirstSimulatedPoint) {
    test::ScriptedSource source;
    // The readings change with every tick, so each tick keeps a new point.
    source.analog = [](int t, int input) { return t * 5 + input; };
    test::RecordingSink sink;
    XyRecorder recorder;
    const XyAxes axes{1, 2, {}};
    recorder.MarkSimulationFrom();
    EXPECT_FALSE(recorder.SimulationFromPoint()) << "not recording";
    recorder.Switch(StartSwitch::kStop);  // the handled position starts at run
    recorder.Switch(StartSwitch::kRun);
    for (int i = 0; i < 4; ++i, source.NextTick()) recorder.Tick(axes, source, sink);
    ASSERT_EQ(recorder.Count(), 4);
    // After four kept points the mark takes the index of the next point, 4. A later mark made
    // after a fifth point leaves it there.
    recorder.MarkSimulationFrom();
    recorder.Tick(axes, source, sink);
    recorder.MarkSimulationFrom();
    EXPECT_EQ(recorder.SimulationFromPoint(), 4);
    recorder.Switch(StartSwitch::kStop);
    EXPECT_FALSE(recorder.SimulationFromPoint()) << "the stop emptied the memory";
}

}  // namespace
}  // namespace movrant::rec
