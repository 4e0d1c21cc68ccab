// movrant-cli runs and export: a run recorded into an experiment exports
// byte for byte as `movrant-cli record` wrote it; the runs are listed as
// JSON and text; files that are no sound experiment are refused with status
// 2 and left as they were.
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <thread>

#include "experiment/experiment_file.h"
#include "experiment/run_definition_file.h"
#include "hardware/boards/board_range.h"
#include "hardware/core/clock.h"
#include "hardware/operations.h"
#include "recorders/bit_recorder.h"
#include "recorders/yt_recorder.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace rec = movrant::rec;
namespace hw = movrant::hw;
using movrant::exp::ExperimentFile;
using movrant::exp::RunEnd;
using movrant::exp::RunKind;
using movrant::exp::RunSettings;
using movrant::test::CliResult;
using Args = std::vector<std::string>;

std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

class SimulatedBoard final : public rec::ReadingSource, public rec::XyReadingSource {
public:
    std::int32_t ReadAnalog(int input) override { return hw::ReadAnalog(input); }
    std::int32_t ReadInputs() override { return hw::ReadInputs(); }
    void WriteOutputs(std::int32_t value) override { hw::WriteOutputs(value); }
};

class NoDrawing final : public rec::SegmentSink, public rec::XySegmentSink {
public:
    void DrawSegment(int, double, double, double, double) override {}
    void ToggleCursor(rec::XyChartPoint) override {}
    void Segment(rec::XyChartPoint, rec::XyChartPoint) override {}
};

// One recording as `movrant-cli record ... --virtual-clock` makes it.
struct Recording {
    const char* name;
    Args recordArgs;  // after "record"
    RunSettings settings;
    std::vector<std::pair<int, std::string>> definitions;  // input, file
    long long sweeps = 1;
    std::int32_t points = 0;  // X-Y: end after this many points
};

void PrintTo(const Recording& r, std::ostream* os) { *os << r.name; }

// The stand-in of the recording hook: the recorder cores on the simulation
// and the virtual clock, in the loop `record` runs, each kept record handed
// to the run writer as it is kept.
void RecordInto(ExperimentFile& file, const Recording& r) {
    std::vector<movrant::exp::RunDefinition> kept;
    movrant::InputDefinitionSet definitions{};
    rec::InputScales scales;
    for (const auto& [input, path] : r.definitions) {
        const auto slot = static_cast<std::size_t>(input - 1);
        kept.emplace_back();
        ASSERT_TRUE(movrant::exp::ReadRunDefinition(path, input, definitions[slot], kept.back()).Loaded());
        scales.definitions[slot] = &definitions[slot];
    }
    RunSettings settings = r.settings;
    settings.countsPerVolt = scales.countsPerVolt = hw::BoardRangeFor(hw::kSimulation).countsPerVolt;
    auto started = file.StartRun(settings, kept);
    ASSERT_TRUE(started.writer);
    movrant::exp::RunWriter& writer = *started.writer;

    hw::ManualClock clock(0);
    const hw::ScopedClock installed(clock);
    SimulatedBoard board;
    NoDrawing sink;
    if (settings.kind == RunKind::kXy) {
        rec::XyRecorder recorder;
        recorder.StartSwitchChanged(rec::XyRecorder::kRecording);
        const rec::XyAxes axes{settings.inputX, settings.inputY, scales};
        for (;;) {
            clock.Advance(static_cast<std::uint32_t>(settings.xyIntervalMs));
            const rec::XyTickResult result = recorder.Tick(axes, board, sink);
            if (result.outcome == rec::XyTickOutcome::Shown) continue;
            ASSERT_NE(result.outcome, rec::XyTickOutcome::NoAnswer);
            writer.Append(recorder.Points().back());
            if (result.outcome == rec::XyTickOutcome::Full || recorder.Count() >= r.points) break;
        }
        ASSERT_TRUE(writer.Finish(RunEnd::kCount));
        return;
    }
    rec::YtRecorder yt(clock);
    rec::BitRecorder bit(clock);
    const bool isYt = settings.kind == RunKind::kYt;
    const auto switchTo = [&](int position) {
        isYt ? yt.Switch(position, settings.timeBase) : bit.Switch(position, settings.timeBase);
    };
    switchTo(rec::kSwitchRun);
    const auto interval = static_cast<std::uint32_t>(rec::TimeBaseAt(settings.timeBase).IntervalMs());
    for (std::int32_t sweep = 1;;) {
        clock.Advance(interval);
        const std::size_t before = isYt ? yt.Count() : bit.Count();
        const rec::TickOutcome outcome =
            isYt ? yt.Tick(board, sink, settings.channel, scales, settings.continuous) : bit.Tick(board, sink);
        ASSERT_NE(outcome, rec::TickOutcome::kReadFailed);
        if (outcome == rec::TickOutcome::kKept) {
            isYt ? writer.Append(yt.Kept()[before], sweep) : writer.Append(bit.Kept()[before], sweep);
            continue;
        }
        switchTo(rec::kSwitchStop);
        if (!settings.continuous || sweep >= r.sweeps) break;
        switchTo(rec::kSwitchRun);
        ++sweep;
    }
    ASSERT_TRUE(writer.Finish(RunEnd::kTime));
}

RunSettings Yt(int timeBase, rec::YtChannel channel, bool continuous, char separator) {
    RunSettings s;
    s.kind = RunKind::kYt;
    s.timeBase = timeBase;
    s.channel = channel;
    s.continuous = continuous;
    s.decimalSeparator = separator;
    return s;
}

RunSettings Bit(int timeBase, bool continuous, char separator) {
    RunSettings s = Yt(timeBase, rec::YtChannel::A, continuous, separator);
    s.kind = RunKind::kBit;
    return s;
}

RunSettings Xy(int inputX, int inputY, std::int32_t intervalMs, char separator) {
    RunSettings s;
    s.kind = RunKind::kXy;
    s.inputX = inputX;
    s.inputY = inputY;
    s.xyIntervalMs = intervalMs;
    s.decimalSeparator = separator;
    return s;
}

class CliExperiment : public testing::Test {
protected:
    CliResult Cli(const Args& args, const std::map<std::string, std::string>& env = {{"LC_ALL", "C"}}) {
        movrant::test::CliCall call;
        call.args = args;
        call.env = env;
        call.deadlineSeconds = 60;
        return movrant::test::RunCli(MOVRANT_CLI, call, dir_.Path());
    }
    std::string File(const char* name = "versuch.mvx") const { return (dir_.Path() / name).string(); }

    movrant::test::ScratchFolder dir_{"movrant_cli_experiment"};
};

class ExportsAsRecorded : public CliExperiment, public testing::WithParamInterface<Recording> {};

TEST_P(ExportsAsRecorded, ByteForByte) {
    const Recording& r = GetParam();
    const CliResult recorded = Cli(r.recordArgs);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_FALSE(recorded.out.empty());
    {
        ExperimentFile::Opened opened = ExperimentFile::Create(File(), "Versuch");
        ASSERT_TRUE(opened.file);
        RecordInto(*opened.file, r);
        if (HasFatalFailure()) return;
    }
    // In another locale: the run keeps the separator its recording used.
    const CliResult exported = Cli({"export", File(), "--run", "1"}, {{"LC_ALL", "C"}, {"LANG", "C"}});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    EXPECT_EQ(exported.out, recorded.out);

    const fs::path out = dir_.Path() / "lauf1.txt";
    const CliResult toFile = Cli({"export", File(), "--run=1", "--out", out.string()});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(movrant::test::ReadWholeFile(out), recorded.out);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRecorder, ExportsAsRecorded,
    testing::Values(
        Recording{"YtFourInputs",
                  {"record", "yt", "--virtual-clock", "--time-base", "1 Sekunde", "--channel", "ABCD-Eingang",
                   "--decimal", ","},
                  Yt(0, rec::YtChannel::ABCD, false, ','), {}},
        Recording{"YtDefinedInput",
                  {"record", "yt", "--virtual-clock", "--time-base", "2 Sekunden", "--channel", "B-Eingang", "--def",
                   "B=" + Example("Spannungsteiler-10V.def"), "--decimal", "."},
                  Yt(1, rec::YtChannel::B, false, '.'), {{2, Example("Spannungsteiler-10V.def")}}},
        Recording{"YtContinuous",
                  {"record", "yt", "--virtual-clock", "--time-base", "0", "--channel", "C/D-Eingang", "--dauer",
                   "--sweeps", "3", "--decimal", ","},
                  Yt(0, rec::YtChannel::CD, true, ','), {}, 3},
        Recording{"BitContinuous",
                  {"record", "bit", "--virtual-clock", "--time-base", "0", "--dauer", "--sweeps", "3", "--decimal", "."},
                  Bit(0, true, '.'), {}, 3},
        Recording{"XyDefinedAxis",
                  {"record", "xy", "--virtual-clock", "--x", "C", "--y", "A", "--interval", "10", "--points", "300",
                   "--def", "A=" + Example("NTC-Temperatur.def"), "--decimal", ","},
                  Xy(3, 1, 10, ','), {{1, Example("NTC-Temperatur.def")}}, 1, 300}),
    [](const testing::TestParamInfo<Recording>& row) { return std::string(row.param.name); });

TEST_F(CliExperiment, TheDecimalSeparatorCanBeChosenAtExport) {
    const Recording r{"", {}, Yt(0, rec::YtChannel::A, false, ','), {}};
    {
        ExperimentFile::Opened opened = ExperimentFile::Create(File(), "Versuch");
        ASSERT_TRUE(opened.file);
        RecordInto(*opened.file, r);
    }
    const CliResult comma = Cli({"export", File(), "--run", "1"});
    const CliResult point = Cli({"export", File(), "--run", "1", "--decimal", "."});
    ASSERT_EQ(point.status, 0) << point.err;
    ASSERT_NE(comma.out.find("0,02\t"), std::string::npos);
    std::string swapped = comma.out;
    for (char& c : swapped) c = c == ',' ? '.' : c;
    EXPECT_EQ(point.out, swapped);
}

TEST_F(CliExperiment, RunsListsEveryRunAsJsonAndText) {
    {
        ExperimentFile::Opened opened = ExperimentFile::Create(File(), "Fallrinne");
        ASSERT_TRUE(opened.file);
        RunSettings first = Bit(0, true, '.');
        first.started = "2026-03-04T10:15:30+01:00";
        RecordInto(*opened.file, Recording{"", {}, first, {}, 3});
        RunSettings second = Xy(1, 2, 100, '.');
        second.started = "2026-03-04T10:20:00+01:00";
        second.name = "Masse \"50 g\"";
        RecordInto(*opened.file, Recording{"", {}, second, {}, 1, 20});
        ASSERT_FALSE(opened.file->RenameRun(1, "Höhe 1 m"));
    }
    const CliResult json = Cli({"runs", File(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"runs\": [{\"id\": 1, \"kind\": \"bit\", \"name\": \"Höhe 1 m\", \"started\": "
              "\"2026-03-04T10:15:30+01:00\", \"records\": 150, \"ended\": \"time\"}, {\"id\": 2, \"kind\": \"xy\", "
              "\"name\": \"Masse \\\"50 g\\\"\", \"started\": \"2026-03-04T10:20:00+01:00\", \"records\": 20, "
              "\"ended\": \"count\"}]}\n")
        << "three sweeps of 50 records: 150, not the 152 lines of the text";
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(parsed.object()["runs"].toArray()[1].toObject()["name"].toString(), QString("Masse \"50 g\""));

    const CliResult text = Cli({"runs", File()});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "Versuch \u201EFallrinne\u201C\n"
              "  1  bit      150 Messwerte  Zeit um            2026-03-04T10:15:30+01:00  Höhe 1 m\n"
              "  2  xy        20 Messwerte  Anzahl erreicht    2026-03-04T10:20:00+01:00  Masse \"50 g\"\n");

    ASSERT_TRUE(ExperimentFile::Create(File("leer.mvx"), "").file);
    EXPECT_EQ(Cli({"runs", File("leer.mvx"), "--json"}).out, "{\"runs\": []}\n");
    EXPECT_EQ(Cli({"runs", File("leer.mvx")}).out, "Keine Läufe.\n");
}

// A recording process that ended without a word (as a crash would) leaves a
// run without an end; while one records it has none either.
TEST_F(CliExperiment, ACutOffRunShowsAsAbortedAndListingChangesNothing) {
    const pid_t child = fork();
    if (child == 0) {
        ExperimentFile::Opened opened = ExperimentFile::Create(File(), "Absturz");
        if (!opened.file) _exit(1);
        auto started = opened.file->StartRun({}, {});
        for (int i = 0; i < 10; ++i) started.writer->Append(rec::YtSample{i, i, i, i, 20 * i});
        while (started.writer->Committed() < 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        _exit(0);  // no destructor: the run is never ended, the log never folded in
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string main = movrant::test::ReadWholeFile(File());
    const std::string log = movrant::test::ReadWholeFile(File() + "-wal");
    ASSERT_FALSE(log.empty());

    const CliResult json = Cli({"runs", File(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"records\": 10, \"ended\": \"aborted\""), std::string::npos) << json.out;
    EXPECT_EQ(Cli({"export", File(), "--run", "1", "--decimal", "."}).out.substr(0, 22), "0.00\t0.00\r\n0.02\t0.02\r\n");
    EXPECT_EQ(movrant::test::ReadWholeFile(File()), main);
    EXPECT_EQ(movrant::test::ReadWholeFile(File() + "-wal"), log);

    ExperimentFile::Opened recording = ExperimentFile::Open(File(), ExperimentFile::Access::kWrite);
    ASSERT_TRUE(recording.file);
    auto started = recording.file->StartRun({}, {});
    ASSERT_TRUE(started.writer);
    const CliResult meanwhile = Cli({"runs", File(), "--json"});
    EXPECT_NE(meanwhile.out.find("\"id\": 2, \"kind\": \"yt\", \"name\": \"Lauf 2\""), std::string::npos);
    EXPECT_NE(meanwhile.out.find("\"records\": 0, \"ended\": null}"), std::string::npos) << meanwhile.out;
}

struct Refusal {
    const char* name;
    Args args;  // FILE stands for the experiment, OUT for an output file
    const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedCall : public CliExperiment, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCall, EndsWithStatusTwoAndChangesNothing) {
    {
        ExperimentFile::Opened opened = ExperimentFile::Create(File(), "Versuch");
        ASSERT_TRUE(opened.file);
        RecordInto(*opened.file, Recording{"", {}, Yt(0, rec::YtChannel::A, false, '.'), {}});
    }
    std::ofstream(dir_.Path() / "fremd.txt") << "0,00\t1,00\r\n";
    std::ofstream(dir_.Path() / "vorher.txt") << "bleibt";
    const std::string before = movrant::test::ReadWholeFile(File());
    Args args;
    for (const std::string& a : GetParam().args) {
        if (a == "FILE") args.push_back(File());
        else if (a == "OUT") args.push_back((dir_.Path() / "vorher.txt").string());
        else if (a == "TEXT") args.push_back((dir_.Path() / "fremd.txt").string());
        else args.push_back(a);
    }
    const CliResult r = Cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_EQ(movrant::test::ReadWholeFile(File()), before);
    EXPECT_EQ(movrant::test::ReadWholeFile(dir_.Path() / "vorher.txt"), "bleibt");
    EXPECT_EQ(movrant::test::ReadWholeFile(dir_.Path() / "fremd.txt"), "0,00\t1,00\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedCall,
    testing::Values(Refusal{"RunsOfAText", {"runs", "TEXT", "--json"}, "kein Movrant-Versuch"},
                    Refusal{"ExportOfAText", {"export", "TEXT", "--run", "1", "--out", "OUT"}, "kein Movrant-Versuch"},
                    Refusal{"RunsOfNothing", {"runs", "/nonexistent/versuch.mvx"}, "gibt es nicht"},
                    Refusal{"RunsWithoutAFile", {"runs", "--json"}, "Aufruf: movrant-cli runs"},
                    Refusal{"RunsOfTwoFiles", {"runs", "FILE", "FILE"}, "Unbekannte Option"},
                    Refusal{"UnknownRun", {"export", "FILE", "--run", "7", "--out", "OUT"}, "keinen Lauf 7"},
                    Refusal{"NoRun", {"export", "FILE"}, "Aufruf: movrant-cli export"},
                    Refusal{"RunZero", {"export", "FILE", "--run", "0"}, "Ungültige Laufnummer"},
                    Refusal{"RunNotANumber", {"export", "FILE", "--run", "eins"}, "Ungültige Laufnummer"},
                    Refusal{"BadSeparator", {"export", "FILE", "--run", "1", "--decimal", ";"}, "Dezimaltrennzeichen"},
                    Refusal{"EmptyOut", {"export", "FILE", "--run", "1", "--out="}, "Dateinamen"},
                    Refusal{"OutIntoNoFolder", {"export", "FILE", "--run", "1", "--out", "/nonexistent/a.txt"},
                            "lässt sich nicht schreiben"},
                    Refusal{"OutIsTheExperiment", {"export", "FILE", "--run", "1", "--out", "FILE"}, "der Versuch selbst"},
                    Refusal{"UnknownOption", {"runs", "FILE", "--csv"}, "Unbekannte Option: --csv"}),
    [](const testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

}  // namespace
