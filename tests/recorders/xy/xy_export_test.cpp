// The X-Y text export of what the recorder kept.
#include "recorders/xy_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../recorder_fakes.h"

namespace movrant::rec {
namespace {

TEST(XyExport, OneLinePerKeptPointUnderTheCurrentChoices) {
    test::ScriptedSource source;
    source.analog = test::ScriptedSource::Rows({{51, 102, 200, 0}, {102, 51, 10, 0}});
    test::RecordingSink sink;
    XyRecorder recorder;
    recorder.Switch(StartSwitch::kRun);
    XyAxes axes{1, 2, {}};
    axes.scales.countsPerVolt = 51.0;
    recorder.Tick(axes, source, sink);
    source.NextTick();
    recorder.Tick(axes, source, sink);

    EXPECT_EQ(XyExportText(recorder.Points(), axes, ','), "1,00\t2,00\r\n2,00\t1,00\r\n");
    EXPECT_EQ(XyExportText(recorder.Points(), axes, '.'), "1.00\t2.00\r\n2.00\t1.00\r\n");

    // The points carry no input numbers: a definition loaded for input A
    // since recording turns its column into the sensor's values.
    SensorDefinition definition;
    definition.ValueTable[51] = 20.5;
    definition.ValueTable[102] = 1234.5;
    axes.scales.definitions[0] = &definition;
    EXPECT_EQ(XyExportText(recorder.Points(), axes, ','), "20,50\t2,00\r\n1234,50\t1,00\r\n");
}

TEST(XyExport, NothingKeptGivesNoText) {
    XyRecorder recorder;
    EXPECT_EQ(XyExportText(recorder.Points(), XyAxes{}, ','), "");
}

TEST(XyExport, UserStopLeavesNothingButAFullMemoryExportsEveryPoint) {
    // Input A counts up every reading, so every tick keeps a point.
    test::ScriptedSource source;
    int n = 0;
    source.analog = [&n](int, int input) { return input == 1 ? n++ % 256 : 7; };
    test::RecordingSink sink;
    XyAxes axes{1, 2, {}};
    axes.scales.countsPerVolt = 51.0;

    XyRecorder stopped;
    stopped.Switch(StartSwitch::kRun);
    for (int i = 0; i < 10; ++i) stopped.Tick(axes, source, sink);
    stopped.Switch(StartSwitch::kStop);
    EXPECT_EQ(XyExportText(stopped.Points(), axes, ','), "");

    XyRecorder full;
    full.Switch(StartSwitch::kRun);
    n = 0;
    while (full.Tick(axes, source, sink).outcome != XyTickOutcome::Full) {
    }
    const std::string text = XyExportText(full.Points(), axes, ',');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kXyCapacity);
    EXPECT_TRUE(text.starts_with("0,00\t0,14\r\n0,02\t0,14\r\n"));
}

}  // namespace
}  // namespace movrant::rec
