// movrant-cli record xy end to end: the moved points of the simulation on the
// virtual clock, the ends by count, time and full memory, a definition on an
// axis, the output forms, and the refusals before anything is sampled.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "boardsim/pty_board.h"
#include "common/rounding.h"
#include "definitions/definition_reader.h"
#include "hardware/core/simulation.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using movrant::test::CliResult;
using movrant::test::ReadWholeFile;

// Lines without their CR LF; a line that lacks it ends the list with "<no CR LF>".
Lines SplitCrLf(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // Only a piece with no CR LF after it lands here, and its text is dropped. For example,
        // "a\r\nb" gives {"a", "<no CR LF>"}, so a comparison catches an unterminated last line.
        // Empty text gives an empty list.
        if (end == std::string::npos) {
            lines.push_back("<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Builds a path into the examples folder below MOVRANT_SOURCE_DIR, so tests read the shipped
// definition and program files.
std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

class CliRecordXyTest : public ::testing::Test {
protected:
    // "movrant-cli record xy ARGS" in the C locale. With `closedStdout` the
    // standard output is a pipe nobody reads.
    CliResult Run(const Lines& args, bool closedStdout = false) {
        movrant::test::CliCall call;
        call.args = {"record", "xy"};
        call.args.insert(call.args.end(), args.begin(), args.end());
        // MOVRANT_PORTS maps COM49 to a path that does not exist, so "--board COM49" finds no
        // device. The no-board tests rely on this.
        call.env = {{"LC_ALL", "C"}, {"MOVRANT_PORTS", "COM49=/nonexistent/movrant-test-port"}};
        call.closedStdout = closedStdout;
        call.deadlineSeconds = 60;
        return movrant::test::RunCli(MOVRANT_CLI, call, dir_.Path());
    }

    movrant::test::ScratchFolder dir_{"movrant_cli_xy"};
};

// What the recorder keeps of the simulation at ticks k * interval: a point
// whenever either reading differs from the last tick's, converted by `x`
// and `y` and written with two decimals.
template <typename Convert>
Lines Expected(int inputX, int inputY, int intervalMs, int ticks, Convert x, Convert y, char separator = '.') {
    Lines lines;
    // The -1 values mark that no tick came before, so the first tick is compared against them
    // rather than against a real reading.
    int lastX = -1, lastY = -1;
    for (int k = 1; k <= ticks; ++k) {
        // Ticks start at k = 1, so the first sample is one interval in, never at 0 ms. With 100 ms
        // and 300 ticks, the samples run from 100 to 30000 ms, which is the 30 seconds asked for.
        const auto ms = static_cast<std::uint32_t>(k * intervalMs);
        const int rx = movrant::hw::SimulatedAnalog(inputX, ms);
        const int ry = movrant::hw::SimulatedAnalog(inputY, ms);
        // A tick is dropped only when both readings repeat. A change on one axis keeps the whole
        // point.
        if (rx == lastX && ry == lastY) continue;
        lastX = rx;
        lastY = ry;
        lines.push_back(movrant::FormatFixed(x(rx), 2, separator) + "\t" + movrant::FormatFixed(y(ry), 2, separator));
    }
    return lines;
}

// This scale gives 51 → "1.00" and 102 → "2.00", which are the lines the pseudo-terminal board
// test expects.
double Volts(int raw) { return raw / 51.0; }

TEST_F(CliRecordXyTest, MovedPointsOfTheSimulationForAGivenTime) {
    const CliResult r = Run({"--virtual-clock", "--seconds", "30", "--x", "C", "--y", "B"});
    EXPECT_EQ(r.status, 0) << r.err;
    const Lines lines = SplitCrLf(r.out);
    // The test takes "--x C" and "--y B" as inputs 3 and 2, with the default 100 ms interval. 30 s
    // / 100 ms gives 300 ticks.
    EXPECT_EQ(lines, Expected(3, 2, 100, 300, Volts, Volts));
    EXPECT_LT(lines.size(), 300u);  // the waves stand still at their tops: those ticks keep nothing
    // On the virtual clock a second run must produce byte for byte the same output.
    EXPECT_EQ(Run({"--virtual-clock", "--seconds", "30", "--x", "C", "--y", "B"}).out, r.out);  // repeatable
}

TEST_F(CliRecordXyTest, PointsSpeedAndSeparator) {
    const CliResult r = Run({"--virtual-clock", "--points", "7", "--speed", "mittel", "--decimal", ","});
    EXPECT_EQ(r.status, 0) << r.err;
    const Lines lines = SplitCrLf(r.out);
    ASSERT_EQ(lines.size(), 7u);
    // With no --x or --y the inputs are 1 and 2, and "mittel" is taken as a 1000 ms interval.
    // Sixty ticks are enough to yield the seven points compared.
    const Lines expected = Expected(1, 2, 1000, 60, Volts, Volts, ',');
    EXPECT_EQ(lines, Lines(expected.begin(), expected.begin() + 7));
    // The same options in "--name=value" form must give identical output.
    EXPECT_EQ(Run({"--virtual-clock", "--points=7", "--speed=mittel", "--decimal=,"}).out, r.out) << "--name=value";
}

TEST_F(CliRecordXyTest, SameInputOnBothAxesGivesTheDiagonal) {
    // "d" and "D" name the same input, so each point's two columns must be equal.
    const CliResult r = Run({"--virtual-clock", "--points", "20", "--x", "d", "--y", "D"});
    EXPECT_EQ(r.status, 0) << r.err;
    const Lines lines = SplitCrLf(r.out);
    ASSERT_EQ(lines.size(), 20u);
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        EXPECT_EQ(line.substr(0, tab), line.substr(tab + 1));
    }
}

TEST_F(CliRecordXyTest, DefinitionOnXWritesTheSensorsValues) {
    movrant::SensorDefinition ntc{};
    // The definition is loaded here as well, so the expected x values come from the same
    // ValueTable the program uses.
    ASSERT_TRUE(movrant::ReadDefinitionFile(Example("NTC-Temperatur.def"), ntc).Loaded());
    const std::string file = dir_.Path() / "log.txt";
    const CliResult r =
        Run({"--virtual-clock", "--seconds", "20", "--def", "A=" + Example("NTC-Temperatur.def"), "--out", file});
    EXPECT_EQ(r.status, 0) << r.err;
    // With --out the points go to the file, and nothing goes to standard output.
    EXPECT_EQ(r.out, "");
    // A raw reading is used directly as the index into ValueTable.
    const auto celsius = [&ntc](int raw) { return ntc.ValueTable[static_cast<std::size_t>(raw)]; };
    EXPECT_EQ(SplitCrLf(ReadWholeFile(file)),
              Expected(1, 2, 100, 200, std::function<double(int)>(celsius), std::function<double(int)>(Volts)));
}

TEST_F(CliRecordXyTest, FullMemoryEndsTheRecordingWithAllItsPoints) {
    // With neither --points nor --seconds, the recording runs until the memory is full. The 1000
    // ms interval only matters on the virtual clock.
    const CliResult r = Run({"--virtual-clock", "--interval", "1000"});
    EXPECT_EQ(r.status, 0) << r.err;
    // A full memory yields 8191 points. A request for "--points 8192" is refused with status 2 in
    // RefusedInputSamplesNothing.
    EXPECT_EQ(SplitCrLf(r.out).size(), 8191u);
    EXPECT_NE(r.err.find("Speicher voll: 8191 Punkte"), std::string::npos) << r.err;
}

TEST_F(CliRecordXyTest, ClosedStandardOutputEndsQuietly) {
    // An unread pipe counts as a finished recording, with status 0 and nothing on stderr. A full
    // disk (/dev/full) instead gives status 1.
    const CliResult r = Run({"--virtual-clock"}, true);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// A disk that refuses the lines is a failure, not a finished recording.
TEST_F(CliRecordXyTest, AFullDiskEndsTheRecordingWithStatusOne) {
    // The test is skipped on systems that have no /dev/full device.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const CliResult r = Run({"--virtual-clock", "--out", "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Schreiben fehlgeschlagen: "), std::string::npos) << r.err;
}

TEST_F(CliRecordXyTest, RefusedInputSamplesNothing) {
    const std::string unwritable = (dir_.Path() / "no-such-folder" / "log.txt").string();
    // Each case must end with status 2, empty standard output and a message, before any sampling.
    // Status 2 separates refused input from the status 1 of a failure at run time.
    const Lines cases[] = {
        {"--x", "E"},
        {"--y"},
        {"--x=E"},
        {"--speed", "9"},
        {"--speed", "eilig"},
        {"--interval", "0"},
        {"--interval", "5", "--speed", "1"},
        {"--points", "0"},
        {"--points", "8192"},
        {"--seconds", "-1"},
        {"--seconds", "zehn"},
        {"--seconds", "0.0001"},                     // under the interval: not one point
        {"--seconds", "0,5", "--interval", "1000"},
        {"--def", "A=" + (dir_.Path() / "missing.def").string()},
        {"--def", "Q=x.def"},
        {"--def", "A=" + Example("ampel.mvr")},
        {"--decimal", ";"},
        {"--out", unwritable},
        {"--out="},
        {"--board", "COMx"},
        {"--virtual-clock", "--board", "search"},
        {"--virtual-clock=x"},
        {"--bogus"},
    };
    for (const Lines& args : cases) {
        // The trace shows the first one or two arguments, so a failing case can be found among the
        // list.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
    // The refused "--out" into a missing folder must not leave a file behind.
    EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(CliRecordXyTest, NoBoardOnTheNamedPortIsAFailureAndLeavesNoFile) {
    const std::string file = dir_.Path() / "log.txt";
    const CliResult r = Run({"--board", "COM49", "--out", file});
    // A missing board gives status 1, a failure at run time, not the status 2 of refused input.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Keine Hardware"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file));
}

// An earlier log named by --out is not emptied by a run that finds no board.
TEST_F(CliRecordXyTest, NoBoardLeavesAnExistingLogAsItWas) {
    const std::string file = dir_.Path() / "gestern.txt";
    // An earlier log is written first, so the test can check that the failed run leaves its bytes
    // untouched.
    std::ofstream(file, std::ios::binary) << "1,00\t2,00\r\n";
    const CliResult r = Run({"--board", "COM49", "--out", file});
    EXPECT_EQ(r.status, 1);
    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "1,00\t2,00\r\n");
}

// A CompuLAB on a pseudo-terminal: the recording follows its inputs and ends
// with status 1 when the cable is pulled, everything kept already written.
TEST_F(CliRecordXyTest, BoardLostMidRecordingEndsWithWhatWasKept) {
    using movrant::boardsim::PtyBoard;
    PtyBoard board(movrant::boardsim::Board::CompuLab);
    // Raw readings 51 and 102 should appear as "1.00" and "2.00" under the 51-per-unit scale of
    // Volts.
    board.ChangeIo([](movrant::boardsim::BoardIo& io) { io.analog = {51, 102, 0, 0}; });
    movrant::test::CliCall call;
    call.args = {"record", "xy", "--board", "COM7", "--interval", "20"};
    call.env = {{"LC_ALL", "C"}, {"MOVRANT_PORTS", "COM7=" + board.DevicePath()}};
    call.deadlineSeconds = 60;
    const fs::path err = dir_.Path() / "stderr";
    const movrant::test::RunningCli cli = movrant::test::StartCli(MOVRANT_CLI, call, err);
    ASSERT_GT(cli.pid, 0);
    // fdopen takes over the read descriptor of the standard output, and fclose at the end closes
    // it. Each fgets blocks until the program writes a whole line.
    FILE* out = fdopen(cli.out, "r");
    char line[128];
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_STREQ(line, "1.00\t2.00\r\n");
    // Swapping the two readings changes both axes, so the next point must be "2.00\t1.00".
    board.ChangeIo([](movrant::boardsim::BoardIo& io) { io.analog = {102, 51, 0, 0}; });
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_STREQ(line, "2.00\t1.00\r\n");
    // After the hang-up the program must exit, which closes its end of the pipe, so fgets sees end
    // of file instead of another line.
    board.SetFault(movrant::boardsim::Fault::HangUp);
    EXPECT_EQ(std::fgets(line, sizeof line, out), nullptr);  // nothing after the loss
    std::fclose(out);
    int wstatus = 0;
    waitpid(cli.pid, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 1);
    // "2 Punkten" must agree with the two lines read above.
    EXPECT_NE(ReadWholeFile(err).find("antwortet nicht mehr: Aufzeichnung nach 2 Punkten beendet"), std::string::npos)
        << ReadWholeFile(err);
}

TEST_F(CliRecordXyTest, HelpListsEveryOption) {
    const CliResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    // Each option accepted on the command line must show up somewhere in the help text.
    for (const char* option : {"--x", "--y", "--interval", "--speed", "--points", "--seconds", "--board", "--def",
                               "--decimal", "--out", "--virtual-clock"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
