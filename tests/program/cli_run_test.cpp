// movrant-cli run end to end: the example programs, the refused files and
// options, and the command line's forms of output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using movrant::test::CliResult;

// Splits on '\n'; getline drops the newline, and a trailing newline adds no empty last line.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Example and DataFile build paths from the source and test-data folders given to the build as
// macros.
std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }
std::string DataFile(const char* name) { return (fs::path(MOVRANT_TEST_DATA) / "program" / name).string(); }

class CliRunTest : public ::testing::Test {
protected:
    // Runs "movrant-cli run ARGS" in the C locale with `input` on standard input.
    CliResult Run(const Lines& args, const std::string& input = "") {
        movrant::test::CliCall call;
        call.args = {"run"};
        call.args.insert(call.args.end(), args.begin(), args.end());
        call.env = {{"LC_ALL", "C"}};
        call.input = input;
        call.deadlineSeconds = 60;  // a run that never ends fails the test instead of hanging it
        return movrant::test::RunCli(MOVRANT_CLI, call, dir_.Path());
    }

private:
    // Each test object gets its own scratch folder, passed to RunCli as the third argument.
    movrant::test::ScratchFolder dir_{"movrant_cli_run"};
};

// The values the trace gives for one operation, in order.
std::vector<int> Traced(const std::string& err, const std::string& prefix) {
    // rfind(prefix, 0) == 0 is a starts-with test. The prefix must include the trailing blank so
    // that the stoi call gets only the number.
    std::vector<int> values;
    for (const std::string& line : SplitLines(err)) {
        if (line.rfind(prefix, 0) == 0) values.push_back(std::stoi(line.substr(prefix.size())));
    }
    return values;
}

// Standard output starts with a line holding only a form feed, then five lines per round and the
// closing line. The trace is the initial 0, then 1, 3, 4, 2 per round and a final 1: 14 writes,
// matching the whole of stderr.
TEST_F(CliRunTest, TrafficLightRunsThreeRoundsAndEnds) {
    const CliResult r = Run({Example("ampel.mvr"), "--virtual-clock", "--trace-io"});
    EXPECT_EQ(r.status, 0) << r.err;
    Lines expected{"\f"};
    for (const char* round : {"1", "2", "3"}) {
        for (const std::string& line : {std::string("RUNDE ") + round, std::string("ROT"), std::string("ROT-GELB"),
                                       std::string("GR\u00fcN"), std::string("GELB")}) {
            expected.push_back(line);
        }
    }
    expected.push_back("ENDE: DIE AMPEL STEHT AUF ROT");
    EXPECT_EQ(SplitLines(r.out), expected);
    EXPECT_EQ(Traced(r.err, "WriteOutputs "), (std::vector<int>{0, 1, 3, 4, 2, 1, 3, 4, 2, 1, 3, 4, 2, 1}));
    EXPECT_EQ(SplitLines(r.err).size(), 14u);  // nothing but the trace
}

// Three rounds of 8 s of waits take 24000 steps of 1 ms: the waits are real
// waits on the (virtual) clock, not skipped.
TEST_F(CliRunTest, StepLimitStopsTheTrafficLightBeforeItsWaitsAreOver) {
    // 23900 steps fall 100 short of the 24000 the waits need, so the run is stopped with status 3
    // during the last round, after its "GELB" line.
    const CliResult r = Run({Example("ampel.mvr"), "--virtual-clock", "--max-steps", "23900"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(SplitLines(r.out).back(), "GELB");
    EXPECT_NE(r.err.find("Nach 23900 Schritten angehalten."), std::string::npos) << r.err;
}

// The n-th write must be 1 << (n mod 8), i.e. 1, 2, …, 128 and back to 1; at least 9 writes are
// required so that the wrap is checked.
TEST_F(CliRunTest, RunningLightWandersUntilTheStepLimit) {
    const CliResult r = Run({Example("lauflicht.mvr"), "--virtual-clock", "--delay", "50", "--max-steps", "400",
                             "--trace-io"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "LAUFLICHT - ENDE MIT EINER TASTE\n");
    const std::vector<int> outputs = Traced(r.err, "WriteOutputs ");
    ASSERT_GE(outputs.size(), 9u);
    for (std::size_t i = 0; i < outputs.size(); ++i) EXPECT_EQ(outputs[i], 1 << (i % 8)) << i;
}

// The single "x" on standard input is the key: the light writes 1 once and then 0 as it ends, with
// status 0.
TEST_F(CliRunTest, RunningLightEndsOnAKeyFromStandardInput) {
    const CliResult r = Run({Example("lauflicht.mvr"), "--virtual-clock", "--trace-io"}, "x");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SplitLines(r.err), (Lines{"WriteOutputs 1", "WriteOutputs 0"}));
}

// Only board operations are kept. Each "ReadAnalog 1 -> N" must be followed by a WriteOutputs
// whose bit 0 is set exactly when N > 128. The offsets 16 and 13 are the lengths of "ReadAnalog 1
// -> " and "WriteOutputs ". More than ten of each state shows both sides of the threshold were
// reached.
TEST_F(CliRunTest, ThresholdSwitchFollowsInputA) {
    const CliResult r = Run({Example("schwellwert.mvr"), "--virtual-clock", "--delay", "100", "--max-steps", "3000",
                             "--trace-io"});
    EXPECT_EQ(r.status, 3);
    Lines trace;  // the board operations, without the closing message
    for (const std::string& line : SplitLines(r.err)) {
        if (line.rfind("ReadAnalog ", 0) == 0 || line.rfind("WriteOutputs ", 0) == 0) trace.push_back(line);
    }
    int on = 0, off = 0;
    for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
        if (trace[i].rfind("ReadAnalog 1 -> ", 0) != 0) continue;
        const int reading = std::stoi(trace[i].substr(16));
        ASSERT_EQ(trace[i + 1].rfind("WriteOutputs ", 0), 0u) << trace[i + 1];
        const int outputs = std::stoi(trace[i + 1].substr(13));
        EXPECT_EQ((outputs & 1) != 0, reading > 128) << trace[i] << " / " << trace[i + 1];
        ++((outputs & 1) ? on : off);
    }
    EXPECT_GT(on, 10);
    EXPECT_GT(off, 10);
}

// Two keys at once: the first starts the clock, the second is handed over
// only after the first was taken, and stops it after one pass.
TEST_F(CliRunTest, StopwatchMeasuresBetweenTwoKeys) {
    // The two blanks on standard input are the two keys.
    const CliResult r = Run({Example("stoppuhr.mvr"), "--virtual-clock", "--delay", "100", "--trace-io"}, "  ");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\f\nSTOPPUHR: ERSTE TASTE STARTET, ZWEITE TASTE STOPPT\n1.4\n\aGESTOPPT: 1.6 SEKUNDEN\n");
    EXPECT_EQ(SplitLines(r.err), (Lines{"WriteOutputs 1", "WriteOutputs 0"}));
}

TEST_F(CliRunTest, SheetBeepAndUtf8Output) {
    const CliResult r = Run({DataFile("blatt_und_ton.mvr")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Output shows a form feed, a bell and non-ASCII letters passed through as UTF-8, with nothing
    // on stderr.
    EXPECT_EQ(r.out, "VORHER\n\f\nGR\u00fc\u00dfE AN 0\n\a7\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliRunTest, BlockFaultEndsTheRunWithAMessage) {
    const CliResult r = Run({DataFile("bis_ohne_wiederhole.mvr")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "VORHER\n");
    EXPECT_EQ(r.err,
              "Programm abgebrochen in Zeile 4 (\u201eBis Tastendruck\u201c): \u201eBis\u201c ohne offenes "
              "\u201eWiederhole\u201c.\n");
}

// One refused invocation: its arguments and a substring the error message must contain.
struct RefusedCase {
    const char* name;
    Lines args;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class CliRefusalTest : public CliRunTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refusals give status 2 and must fail before any program output.
TEST_P(CliRefusalTest, ExitsWithStatusTwoAndRunsNothing) {
    const CliResult r = Run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// TwoFiles shows that a second file name is reported as an unknown option. TextDelay uses the
// "--delay=value" form. BoardWithVirtualClock shows that the virtual clock is accepted only with
// the simulation board.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CliRefusalTest,
    ::testing::Values(
        RefusedCase{"NotAProgram", {DataFile("not_a_program.txt")}, "ist keine Programmdatei"},
        RefusedCase{"NoProgramLine", {DataFile("no_program_line.mvr")}, "enthält keine Zeile \u201ePROGRAMM\u201c"},
        RefusedCase{"Missing", {DataFile("fehlt.mvr")}, "kann nicht gelesen werden"},
        RefusedCase{"NoFile", {}, "Aufruf: movrant-cli run DATEI"},
        RefusedCase{"TwoFiles", {Example("ampel.mvr"), Example("ampel.mvr")}, "Unbekannte Option"},
        RefusedCase{"UnknownOption", {Example("ampel.mvr"), "--schnell"}, "Unbekannte Option: --schnell"},
        RefusedCase{"UnknownBoard", {Example("ampel.mvr"), "--board", "1"}, "Unbekannte Hardware"},
        RefusedCase{"BoardWithVirtualClock", {Example("ampel.mvr"), "--board", "COM3", "--virtual-clock"},
                    "nur mit der Simulation"},
        RefusedCase{"BoardWithoutValue", {Example("ampel.mvr"), "--board"}, "fehlender Wert für --board"},
        RefusedCase{"NegativeDelay", {Example("ampel.mvr"), "--delay", "-5"}, "Ungültige Schrittpause"},
        RefusedCase{"TextDelay", {Example("ampel.mvr"), "--delay=kurz"}, "Ungültige Schrittpause"},
        RefusedCase{"ZeroSteps", {Example("ampel.mvr"), "--max-steps", "0"}, "Ungültige Schrittzahl"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

// Both "sim" and "0" select the simulation, which, unlike "COM3", is allowed here; the "--delay=1"
// form is accepted too.
TEST_F(CliRunTest, SimulationBoardIsAccepted) {
    for (const char* board : {"sim", "0"}) {
        const CliResult r = Run({DataFile("blatt_und_ton.mvr"), "--board", board, "--delay=1"});
        EXPECT_EQ(r.status, 0) << board << ": " << r.err;
    }
}

}  // namespace
