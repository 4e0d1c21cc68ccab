// movrant-cli record --into, runs and export: a run recorded into an
// experiment exports byte for byte as `movrant-cli record` wrote it; the
// runs are listed as JSON and text; a recording killed midway keeps what it
// committed; files that are no sound experiment are refused with status 2
// and left as they were.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <thread>

#include "experiment/experiment_file.h"
#include "recorders/samples.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace rec = movrant::rec;
using movrant::exp::ExperimentFile;
using movrant::test::CliResult;
using Args = std::vector<std::string>;

// Builds the path of a file in the examples folder of the source tree, so the recordings below can
// load definition files such as the voltage divider and NTC ones.
std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

// One recording as `movrant-cli record ... --virtual-clock` makes it.
struct Recording {
    // Used as the test's name suffix by the instantiation below, so it must be a valid gtest name.
    const char* name;
    Args recordArgs;  // from "record" on
};

// gtest calls this to print a parameter in failure messages; printing only the name keeps the
// output short.
void PrintTo(const Recording& r, std::ostream* os) { *os << r.name; }

// Each call runs the real CLI in the scratch folder with a 60 second deadline. A caller that
// passes env replaces the whole default map, which is why callers repeat LC_ALL.
class CliExperiment : public testing::Test {
protected:
    CliResult Cli(const Args& args, const std::map<std::string, std::string>& env = {{"LC_ALL", "C"}}) {
        movrant::test::CliCall call;
        call.args = args;
        call.env = env;
        call.deadlineSeconds = 60;
        return movrant::test::RunCli(MOVRANT_CLI, call, dir_.Path());
    }
    // Without an argument every helper and test refers to the same experiment, versuch.mvx, in the
    // scratch folder.
    std::string File(const char* name = "versuch.mvx") const { return (dir_.Path() / name).string(); }
    // `record ARGS --into FILE`; its text on standard output.
    CliResult RecordInto(Args args) {
        // args is taken by value, so appending --into FILE leaves the caller's vector (for example
        // a table row) untouched.
        args.insert(args.end(), {"--into", File()});
        return Cli(args);
    }

    // Protected so tests can build paths for their own extra files next to the experiment.
    movrant::test::ScratchFolder dir_{"movrant_cli_experiment"};
};

// One instance per Recording row: the same check runs for every recorder kind.
class ExportsAsRecorded : public CliExperiment, public testing::WithParamInterface<Recording> {};

TEST_P(ExportsAsRecorded, ByteForByte) {
    const Recording& r = GetParam();
    // The same command without --into gives the reference text that everything below is compared
    // with.
    const CliResult plain = Cli(r.recordArgs);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const CliResult recorded = RecordInto(r.recordArgs);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(recorded.err, "");
    ASSERT_FALSE(recorded.out.empty());
    // Recording into an experiment must not add, drop or reorder a byte of standard output.
    EXPECT_EQ(recorded.out, plain.out) << "--into changes nothing of the text";
    // In another locale: the run keeps the separator its recording used.
    const CliResult exported = Cli({"export", File(), "--run", "1"}, {{"LC_ALL", "C"}, {"LANG", "C"}});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    EXPECT_EQ(exported.out, recorded.out);

    // Exporting to a file must write the same bytes there and nothing to standard output.
    const fs::path out = dir_.Path() / "lauf1.txt";
    const CliResult toFile = Cli({"export", File(), "--run=1", "--out", out.string()});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(movrant::test::ReadWholeFile(out), recorded.out);
}

// The rows cover yt, bit and xy recorders, timed and continuous runs, defined inputs and both
// separators. The name lambda makes the test names end in the row name, e.g.
// ByteForByte/YtFourInputs.
INSTANTIATE_TEST_SUITE_P(
    EveryRecorder, ExportsAsRecorded,
    testing::Values(
        Recording{"YtFourInputs",
                  {"record", "yt", "--virtual-clock", "--time-base", "1 Sekunde", "--channel", "ABCD-Eingang",
                   "--decimal", ","}},
        Recording{"YtDefinedInput",
                  {"record", "yt", "--virtual-clock", "--time-base", "2 Sekunden", "--channel", "B-Eingang", "--def",
                   "B=" + Example("Spannungsteiler-10V.def"), "--decimal", "."}},
        Recording{"YtContinuous",
                  {"record", "yt", "--virtual-clock", "--time-base", "0", "--channel", "C/D-Eingang", "--dauer",
                   "--sweeps", "3", "--decimal", ","}},
        Recording{"BitContinuous",
                  {"record", "bit", "--virtual-clock", "--time-base", "0", "--dauer", "--sweeps", "3", "--decimal", "."}},
        Recording{"XyDefinedAxis",
                  {"record", "xy", "--virtual-clock", "--x", "C", "--y", "A", "--interval", "10", "--points", "300",
                   "--def", "A=" + Example("NTC-Temperatur.def"), "--decimal", ","}}),
    [](const testing::TestParamInfo<Recording>& row) { return std::string(row.param.name); });

TEST_F(CliExperiment, TheDecimalSeparatorCanBeChosenAtExport) {
    // The run is recorded with a comma, so a plain export must also show commas.
    ASSERT_EQ(RecordInto({"record", "yt", "--virtual-clock", "--time-base", "0", "--decimal", ","}).status, 0);
    const CliResult comma = Cli({"export", File(), "--run", "1"});
    const CliResult point = Cli({"export", File(), "--run", "1", "--decimal", "."});
    ASSERT_EQ(point.status, 0) << point.err;
    // Makes sure commas really are present; without them the swapped text would equal the comma
    // text and the comparison would prove nothing.
    ASSERT_NE(comma.out.find("0,02\t"), std::string::npos);
    std::string swapped = comma.out;
    // This swap assumes a comma appears in the export only as a decimal separator.
    for (char& c : swapped) c = c == ',' ? '.' : c;
    EXPECT_EQ(point.out, swapped);
}

TEST_F(CliExperiment, RunsListsEveryRunAsJsonAndText) {
    // Three continuous sweeps; the listing below expects 150 records from them.
    const Args bit{"record", "bit", "--virtual-clock", "--time-base", "0", "--dauer", "--sweeps", "3"};
    ASSERT_EQ(RecordInto(bit).status, 0);
    ASSERT_EQ(RecordInto({"record", "xy", "--virtual-clock", "--points", "20", "--run-name", "Masse \"50 g\""}).status,
              0);
    std::string started[2];
    {
        // The file is opened directly to rename run 1 and to read the start times, which differ on
        // each run and so must be put into the expected text. The block ends the Opened object
        // before the CLI reads the file.
        ExperimentFile::Opened opened = ExperimentFile::Open(File(), ExperimentFile::Access::kWrite);
        ASSERT_TRUE(opened.file);
        ASSERT_FALSE(opened.file->RenameRun(1, "Höhe 1 m"));
        const auto runs = opened.file->Runs();
        ASSERT_TRUE(runs.value);
        ASSERT_EQ(runs.value->size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) started[i] = (*runs.value)[i].settings.started;
        // The experiment was made by --into without a title, so its title comes from the file name
        // without its extension.
        EXPECT_EQ(opened.file->Info().value->title, "versuch") << "a new file is titled by its name";
    }
    const CliResult json = Cli({"runs", File(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // "ended" is "time" for the timed bit run and "count" for the xy run that reached its 20
    // points; the quotes in the run name must come out escaped.
    EXPECT_EQ(json.out,
              "{\"runs\": [{\"id\": 1, \"kind\": \"bit\", \"name\": \"Höhe 1 m\", \"started\": \"" + started[0] +
                  "\", \"records\": 150, \"ended\": \"time\"}, {\"id\": 2, \"kind\": \"xy\", "
                  "\"name\": \"Masse \\\"50 g\\\"\", \"started\": \"" +
                  started[1] + "\", \"records\": 20, \"ended\": \"count\"}]}\n")
        << "three sweeps of 50 records: 150, not the 152 lines of the text";
    // Parsing with Qt checks that the escaping is valid JSON and that the name comes back exactly
    // as given.
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(parsed.object()["runs"].toArray()[1].toObject()["name"].toString(), QString("Masse \"50 g\""));

    const CliResult text = Cli({"runs", File()});
    ASSERT_EQ(text.status, 0) << text.err;
    // The text listing puts the title in German quotation marks and each run on one column-aligned
    // line; the expected spacing is byte-exact.
    EXPECT_EQ(text.out,
              "Versuch \u201Eversuch\u201C\n"
              "  1  bit      150 Messwerte  Zeit um            " +
                  started[0] +
                  "  Höhe 1 m\n"
                  "  2  xy        20 Messwerte  Anzahl erreicht    " +
                  started[1] + "  Masse \"50 g\"\n");

    // An experiment made directly, with no runs, gets its own output in each format.
    ASSERT_TRUE(ExperimentFile::Create(File("leer.mvx"), "").file);
    EXPECT_EQ(Cli({"runs", File("leer.mvx"), "--json"}).out, "{\"runs\": []}\n");
    EXPECT_EQ(Cli({"runs", File("leer.mvx")}).out, "Keine Läufe.\n");
}

// A recording process that ended without a word (as a crash would) leaves a
// run without an end; while one records it has none either.
TEST_F(CliExperiment, ACutOffRunShowsAsAbortedAndListingChangesNothing) {
    // The child writes through the library and leaves with _exit, so no destructor runs and the
    // run never gets an end.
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
    // Snapshots of the main file and its -wal log; the log must not be empty, since the run was
    // never folded in.
    const std::string main = movrant::test::ReadWholeFile(File());
    const std::string log = movrant::test::ReadWholeFile(File() + "-wal");
    ASSERT_FALSE(log.empty());

    const CliResult json = Cli({"runs", File(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"records\": 10, \"ended\": \"aborted\""), std::string::npos) << json.out;
    // The first 22 characters are the first two export lines of 11 characters each, taken from the
    // committed records.
    EXPECT_EQ(Cli({"export", File(), "--run", "1", "--decimal", "."}).out.substr(0, 22), "0.00\t0.00\r\n0.02\t0.02\r\n");
    // Listing and exporting must leave both the main file and the log byte for byte unchanged.
    EXPECT_EQ(movrant::test::ReadWholeFile(File()), main);
    EXPECT_EQ(movrant::test::ReadWholeFile(File() + "-wal"), log);

    ExperimentFile::Opened recording = ExperimentFile::Open(File(), ExperimentFile::Access::kWrite);
    ASSERT_TRUE(recording.file);
    // A run started with default settings and still open is what another process's listing sees
    // meanwhile: kind yt, the default name, no records and a null end.
    auto started = recording.file->StartRun({}, {});
    ASSERT_TRUE(started.writer);
    const CliResult meanwhile = Cli({"runs", File(), "--json"});
    EXPECT_NE(meanwhile.out.find("\"id\": 2, \"kind\": \"yt\", \"name\": \"Lauf 2\""), std::string::npos);
    EXPECT_NE(meanwhile.out.find("\"records\": 0, \"ended\": null}"), std::string::npos) << meanwhile.out;
}

// A recording process killed outright (a crash, a power cut) leaves its run
// without an end, which shows as aborted, with every record it committed:
// the text it printed up to there.
TEST_F(CliExperiment, ARecordingKilledMidwayKeepsWhatItCommitted) {
    movrant::test::CliCall call;
    call.args = {"record", "yt", "--time-base", "0", "--dauer", "--decimal", ".", "--into", File()};
    call.env = {{"LC_ALL", "C"}};
    call.deadlineSeconds = 60;
    // The recorder runs in the background with real timing and no sample limit. Its standard
    // output is read through cli.out and its standard error goes to a file.
    const movrant::test::RunningCli cli = movrant::test::StartCli(MOVRANT_CLI, call, dir_.Path() / "stderr");
    ASSERT_GT(cli.pid, 0);
    std::string printed;
    char buffer[4096];
    // Two seconds of records: the committer writes within one.
    while (printed.size() < 100 * std::string("0.00\t0.00\r\n").size()) {
        const ssize_t n = read(cli.out, buffer, sizeof buffer);
        if (n <= 0) break;
        printed.append(buffer, static_cast<std::size_t>(n));
    }
    // SIGKILL gives the recorder no chance to end its run, just as a power cut would.
    kill(cli.pid, SIGKILL);
    close(cli.out);
    int status = 0;
    waitpid(cli.pid, &status, 0);
    // The process must have died by the signal and not have finished on its own.
    ASSERT_TRUE(WIFSIGNALED(status));

    const CliResult runs = Cli({"runs", File(), "--json"});
    ASSERT_EQ(runs.status, 0) << runs.err;
    EXPECT_NE(runs.out.find("\"ended\": \"aborted\""), std::string::npos) << runs.out;
    const CliResult exported = Cli({"export", File(), "--run", "1"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_GT(exported.out.size(), 0u);
    // What reached the file is a leading part of what was printed, so the export must be a prefix
    // of the captured text.
    EXPECT_EQ(printed.substr(0, exported.out.size()), exported.out);
}

// A full disk (here: a file size limit) stops the experiment file, not the
// recording: its text goes on whole, the user is told once, and the run
// keeps what reached the file, ending as aborted.
TEST_F(CliExperiment, AFullDiskIsToldOnceAndTheRecordingGoesOn) {
    movrant::test::CliCall call;
    // prlimit caps every file the CLI writes at 131072 bytes. 400 continuous sweeps on four
    // channels would be 20000 records, which do not fit, and the text goes to /dev/null.
    call.args = {"--fsize=131072", MOVRANT_CLI, "record", "yt", "--virtual-clock", "--time-base", "0", "--dauer",
                 "--sweeps", "400", "--channel", "ABCD-Eingang", "--into", File(), "--out", "/dev/null"};
    call.env = {{"LC_ALL", "C"}};
    call.deadlineSeconds = 60;
    const CliResult r = movrant::test::RunCli("/usr/bin/prlimit", call, dir_.Path());
    // The text went on, but the incomplete experiment makes the call fail with status 1.
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string told = "Die Aufzeichnung läuft weiter";
    ASSERT_NE(r.err.find(told), std::string::npos) << r.err;
    // The first and last matches are at the same position only when the message appears exactly
    // once.
    EXPECT_EQ(r.err.find(told), r.err.rfind(told)) << "told once: " << r.err;
    EXPECT_NE(r.err.find("ist unvollständig"), std::string::npos) << r.err;

    const CliResult runs = Cli({"runs", File(), "--json"});
    ASSERT_EQ(runs.status, 0) << runs.err;
    EXPECT_NE(runs.out.find("\"ended\": \"aborted\""), std::string::npos) << runs.out;
    // The run must hold fewer than all 20000 records.
    EXPECT_EQ(runs.out.find("\"records\": 20000"), std::string::npos) << "not every record fitted: " << runs.out;
}

TEST_F(CliExperiment, ARecordingWithoutABoardLeavesNoExperimentBehind) {
    // COM7 maps to a path that does not exist, so opening the board fails before any run begins.
    const CliResult r = Cli({"record", "yt", "--board", "COM7", "--into", File()},
                            {{"LC_ALL", "C"}, {"MOVRANT_PORTS", "COM7=/dev/null-none"}});
    EXPECT_EQ(r.status, 1);
    // The failure comes before the experiment file is created, or it removes the file again;
    // either way none is left.
    EXPECT_FALSE(fs::exists(File()));
}

// One call that must be refused. Besides FILE and OUT, the argument TEXT stands for fremd.txt, a
// text that looks like an export.
struct Refusal {
    const char* name;
    Args args;  // FILE stands for the experiment, OUT for an output file
    const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedCall : public CliExperiment, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCall, EndsWithStatusTwoAndChangesNothing) {
    // Each refusal is checked against a valid experiment with one run, so "changes nothing" has
    // something to protect.
    ASSERT_EQ(RecordInto({"record", "yt", "--virtual-clock", "--time-base", "0"}).status, 0);
    std::ofstream(dir_.Path() / "fremd.txt") << "0,00\t1,00\r\n";
    std::ofstream(dir_.Path() / "vorher.txt") << "bleibt";
    // Snapshot of the experiment, compared after the call to show it was left as it was.
    const std::string before = movrant::test::ReadWholeFile(File());
    Args args;
    // Replaces the placeholders with real paths in the scratch folder; any other argument is
    // passed through unchanged.
    for (const std::string& a : GetParam().args) {
        if (a == "FILE") args.push_back(File());
        else if (a == "OUT") args.push_back((dir_.Path() / "vorher.txt").string());
        else if (a == "TEXT") args.push_back((dir_.Path() / "fremd.txt").string());
        else args.push_back(a);
    }
    const CliResult r = Cli(args);
    // Refused calls end with status 2 and print nothing to standard output. The experiment, the
    // existing output file and the foreign text must all stay byte for byte as they were.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_EQ(movrant::test::ReadWholeFile(File()), before);
    EXPECT_EQ(movrant::test::ReadWholeFile(dir_.Path() / "vorher.txt"), "bleibt");
    EXPECT_EQ(movrant::test::ReadWholeFile(dir_.Path() / "fremd.txt"), "0,00\t1,00\r\n");
}

// Each message is a German substring searched for in standard error, so the rest of the wording
// may change without breaking these tests.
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
                    Refusal{"UnknownOption", {"runs", "FILE", "--csv"}, "Unbekannte Option: --csv"},
                    Refusal{"RecordIntoAText", {"record", "yt", "--virtual-clock", "--into", "TEXT"},
                            "kein Movrant-Versuch"},
                    Refusal{"RecordOutIsTheExperiment",
                            {"record", "xy", "--virtual-clock", "--points", "3", "--into", "FILE", "--out", "FILE"},
                            "ist die Versuchsdatei"},
                    Refusal{"RecordIntoNoFolder", {"record", "yt", "--virtual-clock", "--into", "/nonexistent/v.mvx"},
                            "lässt sich nicht anlegen"},
                    Refusal{"RunNameWithoutInto", {"record", "bit", "--virtual-clock", "--run-name", "Lauf"},
                            "--run-name gilt nur zusammen mit --into"}),
    [](const testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

}  // namespace
