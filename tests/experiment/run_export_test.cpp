// A run written through the run writer and read back gives the recorder's
// own export text byte for byte, for every kind of recorder, with the
// settings and the definitions that were in force.
#include <gtest/gtest.h>

#include "definitions/definition_reader.h"
#include "experiment/run_definition_file.h"
#include "experiment/run_export.h"
#include "experiment_files.h"
#include "recorders/export_text.h"
#include "recorders/xy_export.h"

namespace {

using movrant::exp::ExperimentFile;
using movrant::exp::RunDefinition;
using movrant::exp::RunEnd;
using movrant::exp::RunKind;
using movrant::exp::RunSettings;
using movrant::exp::StoredRun;
namespace rec = movrant::rec;
namespace fs = std::filesystem;

// Writes one run per case through StartRun and the run writer, keeping the same Y-t, bit or X-Y
// records in memory. It then reopens the file for reading, reads run 1, and compares RunExportText
// with what the recorder's own export functions give for the in-memory records. Each case picks a
// kind, channel, continuous flag, axes, sweep lengths, inputs with a definition, counts per volt
// and separator. Definitions come from the examples folder; they scale the expected text and are
// kept with the run. Settings, end, record count and kept definitions must read back as written,
// and two hand-built StoredRun tests cover sweep gaps and an unparsable kept definition.
fs::path Example(const char* name) { return fs::path(MOVRANT_SOURCE_DIR) / "examples" / name; }

struct ExportCase {
    const char* name;
    RunKind kind;
    rec::YtChannel channel = rec::YtChannel::A;
    bool continuous = false;
    // Axis inputs; ExpectedText reads them only for X-Y cases, though they are stored in the
    // settings for every case.
    int inputX = 1, inputY = 2;
    // Records per sweep; one entry for a single sweep.
    std::vector<int> sweepLengths;
    // Inputs (1..4) with the voltage-divider definition.
    std::vector<int> defined;
    // Used both in the stored settings and in the in-memory scales, so the expected and the stored
    // export convert counts alike.
    double countsPerVolt = 51.0;
    // Decimal separator for the export calls and for the stored settings.
    char separator = ',';
};

// Makes gtest print the case name in failure output.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class RunExport : public testing::TestWithParam<ExportCase> {
protected:
    movrant::test::ScratchFolder dir_{"movrant_run_export"};
};

// What the recorder's export gives for the same records in memory: each
// sweep's text, an empty line between sweeps, as `record --dauer` writes.
std::string ExpectedText(const ExportCase& c, const rec::InputScales& scales, const std::vector<rec::YtSample>& yt,
                         const std::vector<rec::BitSample>& bit, const std::vector<rec::XyPoint>& xy) {
    // X-Y has no sweeps: all points form one text, and sweepLengths only sets how many points are
    // written.
    if (c.kind == RunKind::kXy) return rec::XyExportText(xy, rec::XyAxes{c.inputX, c.inputY, scales}, c.separator);
    std::string text;
    std::size_t first = 0;
    for (std::size_t s = 0; s < c.sweepLengths.size(); ++s) {
        // The empty line goes before every sweep but the first, so the text has no trailing blank
        // line.
        if (s > 0) text += rec::kExportLineEnd;
        // `first` walks through the flat record vector; lengths {50, 50, 17} give spans [0,50),
        // [50,100) and [100,117).
        const auto n = static_cast<std::size_t>(c.sweepLengths[s]);
        if (c.kind == RunKind::kYt) {
            text += rec::YtExportText(std::span(yt).subspan(first, n), c.channel, scales, c.separator);
        } else {
            // Every kind other than kXy and kYt is exported as bit records here.
            text += rec::BitExportText(std::span(bit).subspan(first, n), c.separator);
        }
        first += n;
    }
    return text;
}

TEST_P(RunExport, GivesTheRecordersTextByteForByte) {
    const ExportCase& c = GetParam();
    const fs::path file = dir_.Path() / "versuch.mvx";

    // Value-initialised; defined inputs get their slot filled by ReadRunDefinition, and the scales
    // point into this array, so it must outlive every use of scales.
    movrant::InputDefinitionSet loaded{};
    rec::InputScales scales;
    scales.countsPerVolt = c.countsPerVolt;
    std::vector<RunDefinition> kept;
    for (const int input : c.defined) {
        // Inputs are numbered 1..4, slots 0..3.
        const auto slot = static_cast<std::size_t>(input - 1);
        RunDefinition definition;
        ASSERT_TRUE(
            movrant::exp::ReadRunDefinition(Example("Spannungsteiler-10V.def"), input, loaded[slot], definition).Loaded());
        scales.definitions[slot] = &loaded[slot];
        kept.push_back(definition);
    }

    RunSettings settings;
    settings.kind = c.kind;
    settings.timeBase = 4;
    settings.continuous = c.continuous;
    settings.channel = c.channel;
    settings.inputX = c.inputX;
    settings.inputY = c.inputY;
    settings.xyIntervalMs = 10;
    settings.deviceKind = movrant::hw::kMbad210;
    settings.comPort = 3;
    settings.countsPerVolt = c.countsPerVolt;
    settings.penColors = {0xFFFF00, 0x00FF00, 0xFF0000, 0xFFFFFF};
    settings.started = "2026-03-04T10:15:30+01:00";
    settings.decimalSeparator = c.separator;

    std::vector<rec::YtSample> yt;
    std::vector<rec::BitSample> bit;
    std::vector<rec::XyPoint> xy;
    {
        ExperimentFile::Opened opened = movrant::test::NewExperiment(file);
        ASSERT_TRUE(opened.file) << movrant::exp::ProblemMessage(opened.problem, file);
        ExperimentFile::Started started = opened.file->StartRun(settings, kept);
        ASSERT_TRUE(started.writer);
        // `i` counts records across all sweeps, so each record gets distinct helper content while
        // `k` restarts at 0 in each sweep.
        std::int64_t i = 0;
        for (std::size_t s = 0; s < c.sweepLengths.size(); ++s) {
            // Sweep numbers start at 1.
            const auto sweep = static_cast<std::int32_t>(s + 1);
            for (int k = 0; k < c.sweepLengths[s]; ++k, ++i) {
                switch (c.kind) {
                    case RunKind::kYt:
                        yt.push_back(movrant::test::YtRecord(i));
                        // Times restart in each sweep in steps of 20 ms, printed as 0.00, 0.02 and
                        // so on.
                        yt.back().TimeMs = k * 20;
                        ASSERT_TRUE(started.writer->Append(yt.back(), sweep));
                        break;
                    case RunKind::kBit:
                        bit.push_back(movrant::test::BitRecord(i));
                        bit.back().TimeMs = k * 20;
                        ASSERT_TRUE(started.writer->Append(bit.back(), sweep));
                        break;
                    case RunKind::kXy:
                        xy.push_back(movrant::test::XyRecord(i));
                        // X-Y points are appended without a sweep number.
                        ASSERT_TRUE(started.writer->Append(xy.back()));
                        break;
                }
            }
        }
        // The end reason kCount is checked on the stored run below.
        ASSERT_TRUE(started.writer->Finish(RunEnd::kCount));
    }

    ExperimentFile::Opened reopened = ExperimentFile::Open(file.string(), ExperimentFile::Access::kRead);
    ASSERT_TRUE(reopened.file) << movrant::exp::ProblemMessage(reopened.problem, file);
    // The first run in a new file has id 1.
    const auto run = reopened.file->ReadRun(1);
    ASSERT_TRUE(run.value) << movrant::exp::ProblemMessage(run.problem, file);
    const auto text = movrant::exp::RunExportText(*run.value, c.separator);
    ASSERT_TRUE(text.value);
    const std::string expected = ExpectedText(c, scales, yt, bit, xy);
    // Keeps two empty texts from passing as equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(*text.value, expected);

    const RunSettings& back = run.value->info.settings;
    // The settings set no name, so this name comes from the writer.
    EXPECT_EQ(back.name, "Lauf 1");
    EXPECT_EQ(back.started, settings.started);
    // An X-Y run must come back not continuous even when the case sets the flag.
    EXPECT_EQ(back.continuous, c.kind != RunKind::kXy && c.continuous);
    EXPECT_EQ(back.IntervalMs(), settings.IntervalMs());
    EXPECT_EQ(back.deviceKind, movrant::hw::kMbad210);
    EXPECT_EQ(back.comPort, 3);
    EXPECT_EQ(back.countsPerVolt, c.countsPerVolt);
    EXPECT_EQ(back.penColors, settings.penColors);
    EXPECT_EQ(back.decimalSeparator, c.separator);
    EXPECT_EQ(run.value->info.end, RunEnd::kCount);
    // Only one vector is filled per case, so the sum is that kind's record count.
    EXPECT_EQ(run.value->info.records, static_cast<std::int64_t>(yt.size() + bit.size() + xy.size()));
    ASSERT_EQ(run.value->definitions.size(), kept.size());
    for (std::size_t d = 0; d < kept.size(); ++d) {
        EXPECT_EQ(run.value->definitions[d].fileText, kept[d].fileText);
        // Only the file name is kept with the definition, not its examples path.
        EXPECT_EQ(run.value->definitions[d].fileName, "Spannungsteiler-10V.def");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRecorder, RunExport,
    testing::Values(ExportCase{"YtFourInputs", RunKind::kYt, rec::YtChannel::ABCD, false, 1, 2, {1000}, {}, 102.3, ','},
                    // A single input with a definition exports the sensor's values.
                    ExportCase{"YtDefinedSingleInput", RunKind::kYt, rec::YtChannel::B, false, 1, 2, {500}, {2}, 51.0, '.'},
                    ExportCase{"YtContinuousSweeps", RunKind::kYt, rec::YtChannel::CD, true, 1, 2, {50, 50, 17}, {}, 51.0, ','},
                    ExportCase{"BitSingleSweep", RunKind::kBit, rec::YtChannel::A, false, 1, 2, {1500}, {}, 51.0, ','},
                    ExportCase{"BitContinuousSweeps", RunKind::kBit, rec::YtChannel::A, true, 1, 2, {50, 50, 50}, {}, 51.0, '.'},
                    ExportCase{"XyVolts", RunKind::kXy, rec::YtChannel::A, false, 3, 1, {8191}, {}, 102.0, ','},
                    ExportCase{"XyDefinedYAxis", RunKind::kXy, rec::YtChannel::A, false, 1, 4, {300}, {4}, 51.0, '.'}),
    [](const testing::TestParamInfo<ExportCase>& row) { return std::string(row.param.name); });

// Sweeps that kept nothing leave no trace but the one empty line, as the
// recording wrote them: the text follows the sweep numbers, not a count.
TEST(RunExportSweeps, AGapInTheSweepNumbersGivesOneEmptyLine) {
    StoredRun run;
    run.info.settings.kind = RunKind::kBit;
    // Four bit records, each a value and a time in ms, printed as time then value; the sweeps jump
    // from 2 to 5.
    run.bit = {{1, 0}, {2, 20}, {3, 0}, {4, 0}};
    // One empty line separates sweeps 1 and 2 and one separates 2 and 5, not three for the missing
    // sweeps 3 and 4.
    run.sweeps = {1, 1, 2, 5};
    const auto text = movrant::exp::RunExportText(run, '.');
    ASSERT_TRUE(text.value);
    EXPECT_EQ(*text.value, "0.00\t1\r\n0.02\t2\r\n\r\n0.00\t3\r\n\r\n0.00\t4\r\n");
    // With every record in sweep 2 the text opens with one empty line for the absent sweep 1 and
    // has no other.
    run.sweeps = {2, 2, 2, 2};
    EXPECT_EQ(*movrant::exp::RunExportText(run, '.').value, "\r\n0.00\t1\r\n0.02\t2\r\n0.00\t3\r\n0.00\t4\r\n")
        << "a first sweep that kept nothing still owes its empty line";
}

TEST(RunExportSweeps, AKeptDefinitionThatIsNoLongerOneIsRefused) {
    StoredRun run;
    run.info.settings.kind = RunKind::kYt;
    run.yt = {{1, 2, 3, 4, 0}};
    run.sweeps = {1};
    // The kept definition text is read again at export, so text that no longer parses makes the
    // whole export fail with kDamaged.
    run.definitions = {{1, "kaputt.def", "kein Sensor\r\n"}};
    const auto text = movrant::exp::RunExportText(run, '.');
    EXPECT_FALSE(text.value);
    EXPECT_EQ(text.problem.kind, movrant::exp::OpenProblem::kDamaged);
}

}  // namespace
