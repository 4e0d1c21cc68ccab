/*
 * Runs movrant-cli record as a child process and checks what reaches standard output, standard
 * error, files and a simulated board. Most cases use --virtual-clock, where the simulation's waves
 * depend only on time, so ExpectedYtLine can rebuild every expected line from the library's
 * simulation and export functions and compare it byte for byte. CrLfLines splits output into CR LF
 * lines for counting and indexing. CliRecord::Run puts record in front of the arguments, sets the
 * C locale and a 60-second deadline, and runs in the fixture's scratch folder. Cases that need a
 * pseudo-terminal, a signal in mid-run or a live PtyBoard start the process themselves.
 */
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "boardsim/pty_board.h"
#include "definitions/definition_reader.h"
#include "hardware/core/simulation.h"
#include "recorders/export_text.h"
#include "recorders/time_base_table.h"
#include "support/cli_process.h"
#include "support/process_descriptors.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using movrant::boardsim::Board;
using movrant::boardsim::Fault;
using movrant::boardsim::PtyBoard;
using movrant::test::CliResult;
using movrant::test::ReadWholeFile;

// Lines ended by CR LF; a text not ending so leaves its rest as a last line.
Lines CrLfLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    // Each CR LF found ends a line, and the search goes on two bytes later; "a\r\n\r\nb" gives a,
    // an empty line and b, which is how the empty line between sweeps shows up.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // A trailing CR LF leaves start at the end, so no empty last line is added; a rest with no CR
    // LF is kept, so a cut-off line is still counted.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

class CliRecord : public ::testing::Test {
protected:
    // kClosedPipe only sets CliCall::closedStdout for the run; kFile leaves it false.
    enum class Stdout { kFile, kClosedPipe };

    // "movrant-cli record ARGS" in the C locale unless `env` says otherwise.
    CliResult Run(const Lines& args, const std::map<std::string, std::string>& env = {},
                  Stdout mode = Stdout::kFile) {
        movrant::test::CliCall call;
        call.args = {"record"};
        call.args.insert(call.args.end(), args.begin(), args.end());
        call.env = {{"LC_ALL", "C"}};
        // Entries in env are added after the default and replace LC_ALL when they name it.
        for (const auto& [name, value] : env) call.env[name] = value;
        call.closedStdout = mode == Stdout::kClosedPipe;
        call.deadlineSeconds = 60;
        return movrant::test::RunCli(MOVRANT_CLI, call, dir_.Path());
    }

    movrant::test::ScratchFolder dir_{"movrant_cli_record"};
};

// What the simulation gives on the virtual clock: tick k (from 1) at k x
// interval reads the waves at that time, and record i carries i x interval.
std::string ExpectedYtLine(int record, int intervalMs, movrant::rec::YtChannel channel,
                           const movrant::rec::InputScales& scales, char separator) {
    // Record i is read at tick i+1: at 20 ms, record 0 samples the waves at 20 ms but is stamped 0
    // ms, and record 1 samples at 40 ms and is stamped 20 ms.
    const auto ms = static_cast<std::uint32_t>((record + 1) * intervalMs);
    // All four simulated inputs are sampled whatever the channel; the channel is only handed to
    // YtExportLine.
    const movrant::rec::YtSample s{movrant::hw::SimulatedAnalog(1, ms), movrant::hw::SimulatedAnalog(2, ms),
                                   movrant::hw::SimulatedAnalog(3, ms), movrant::hw::SimulatedAnalog(4, ms),
                                   record * intervalMs};
    return movrant::rec::YtExportLine(s, channel, scales, separator);
}

TEST_F(CliRecord, YtOnTheVirtualClockGivesTheClipboardsLinesForEveryRecord) {
    const CliResult r = Run({"yt", "--virtual-clock", "--time-base", "1 Sekunde", "--channel", "ABCD-Eingang",
                             "--decimal", ","});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no progress when standard error is no terminal";
    std::string expected;
    // "1 Sekunde" gives 50 records 20 ms apart, with the comma passed on as the separator.
    for (int i = 0; i < 50; ++i) expected += ExpectedYtLine(i, 20, movrant::rec::YtChannel::ABCD, {}, ',');
    EXPECT_EQ(r.out, expected);
    // Record 1 is stamped 20 ms, written as 0,02 with the comma from --decimal.
    EXPECT_EQ(CrLfLines(r.out)[1].substr(0, 5), "0,02\t");
    // The same call in --name=value form must print the same bytes.
    EXPECT_EQ(Run({"yt", "--virtual-clock", "--time-base=1 Sekunde", "--channel=ABCD-Eingang", "--decimal=,"}).out,
              r.out)
        << "--name=value";
}

TEST_F(CliRecord, EveryChannelAndTheDefinitionOfASingleInput) {
    movrant::SensorDefinition def;
    ASSERT_TRUE(movrant::ReadDefinitionFile(Example("Spannungsteiler-10V.def"), def).Loaded());
    movrant::rec::InputScales withDef;
    // Index 1 goes with the B= given to --def below; no other input gets a definition.
    withDef.definitions[1] = &def;
    // Channels 0 to 6 are all accepted; 7 is among the refused cases further down.
    for (int channel = 0; channel < 7; ++channel) {
        const CliResult r = Run({"yt", "--virtual-clock", "--time-base", "0", "--channel", std::to_string(channel),
                                 "--def", "B=" + Example("Spannungsteiler-10V.def")});
        ASSERT_EQ(r.status, 0) << r.err;
        const Lines lines = CrLfLines(r.out);
        ASSERT_EQ(lines.size(), 50u) << channel;
        const auto ch = static_cast<movrant::rec::YtChannel>(channel);
        // The first, a middle and the last record stand for the whole run.
        for (int i : {0, 17, 49}) {
            // CrLfLines drops the CR LF, so it is added back before comparing with the exported
            // line.
            EXPECT_EQ(lines[static_cast<std::size_t>(i)] + "\r\n", ExpectedYtLine(i, 20, ch, withDef, '.'))
                << channel << " " << i;
        }
    }
}

TEST_F(CliRecord, DauerWritesSweepAfterSweepWithAnEmptyLineBetween) {
    const CliResult r = Run({"bit", "--virtual-clock", "--time-base", "0", "--dauer", "--sweeps", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Lines lines = CrLfLines(r.out);
    // Three sweeps of 50 lines plus the two empty lines between them make 152, with the empty ones
    // at indexes 50 and 101.
    ASSERT_EQ(lines.size(), 3u * 50u + 2u);
    EXPECT_EQ(lines[50], "");
    EXPECT_EQ(lines[101], "");
    EXPECT_EQ(lines[51].substr(0, 5), "0.00\t") << "each sweep starts at time 0";
    // Index 100 is record 49 of the second sweep: 49 x 20 ms = 0.98 s.
    EXPECT_EQ(lines[100].substr(0, 5), "0.98\t");
    EXPECT_NE(r.out.substr(r.out.size() - 4), "\r\n\r\n") << "no empty line after the last sweep";
}

TEST_F(CliRecord, TwentyFourHoursRunInstantlyOnTheVirtualClock) {
    const CliResult r = Run({"bit", "--virtual-clock", "--time-base", "24 Stunden"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Lines lines = CrLfLines(r.out);
    // 86,400 s over 1,500 records is 57.6 s each, so the last record, number 1499, is stamped 1499
    // x 57.6 = 86342.40 s.
    ASSERT_EQ(lines.size(), 1500u);
    EXPECT_EQ(lines.back().substr(0, lines.back().find('\t')), "86342.40");
}

TEST_F(CliRecord, TheDecimalSeparatorComesFromTheLocale) {
    // de_DE and fr_FR give a comma, while C, en_GB and de_CH give a point, so the separator
    // follows each locale and not its language.
    const struct {
        const char* locale;
        const char* start;
    } rows[] = {{"de_DE.UTF-8", "0,00\t"}, {"C", "0.00\t"}, {"en_GB.UTF-8", "0.00\t"}, {"de_CH.UTF-8", "0.00\t"},
                {"fr_FR", "0,00\t"}};
    for (const auto& row : rows) {
        const CliResult r = Run({"yt", "--virtual-clock", "--time-base", "0"}, {{"LC_ALL", row.locale}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, 5), row.start) << row.locale;
    }
    // --decimal overrides the point of the C locale.
    const CliResult forced = Run({"yt", "--virtual-clock", "--decimal", ",", "--time-base", "0"});
    EXPECT_EQ(forced.out.substr(0, 5), "0,00\t");
}

TEST_F(CliRecord, OutWritesTheSameBytesAsStandardOutput) {
    const fs::path file = dir_.Path() / "messung.txt";
    // Time base "2" gives 250 records; with --out nothing reaches standard output, and the file
    // must hold what standard output would have held.
    const CliResult toFile = Run({"yt", "--virtual-clock", "--time-base", "2", "--out", file.string()});
    const CliResult toStdout = Run({"yt", "--virtual-clock", "--time-base", "2"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadWholeFile(file), toStdout.out);
    EXPECT_EQ(CrLfLines(toStdout.out).size(), 250u);
}

TEST_F(CliRecord, BadInputIsRefusedBeforeAnythingIsMeasured) {
    std::ofstream(dir_.Path() / "kein.def") << "Das ist keine Definition\n";
    // Each case is wrong in one way: an unknown time base or channel; a definition that is
    // missing, not a definition, meant for input E or given without a file; an --out into a
    // missing folder or left empty; an option the kind does not take or one that needs another; or
    // no kind at all.
    const Lines cases[] = {
        {"yt", "--time-base", "23"},
        {"yt", "--time-base", "11 Sekunden"},
        {"yt", "--channel", "E-Eingang"},
        {"yt", "--channel", "7"},
        {"yt", "--channel=7"},
        {"yt", "--def", "A=" + (dir_.Path() / "fehlt.def").string()},
        {"yt", "--def", "A=" + (dir_.Path() / "kein.def").string()},
        {"yt", "--def", "E=" + Example("Luftfeuchte.def")},
        {"yt", "--def", "A"},
        {"yt", "--out", (dir_.Path() / "fehlt" / "x.txt").string()},
        {"yt", "--out="},
        {"yt", "--bogus"},
        {"yt", "--sweeps", "2"},
        {"yt", "--dauer", "--sweeps", "0"},
        {"yt", "--decimal", ";"},
        {"yt", "--virtual-clock", "--board", "search"},
        {"yt", "--virtual-clock=x"},
        {"yt", "--virtual-clock", "--dauer"},
        {"bit", "--channel", "0"},
        {"xyz"},
        {},
        {"yt", "--time-base"},
    };
    for (const Lines& args : cases) {
        const CliResult r = Run(args);
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        // Some reason must be printed, though its wording is not fixed here.
        EXPECT_FALSE(r.err.empty()) << shown;
    }
    // The case whose --out points into the missing folder fehlt must not have created that folder.
    EXPECT_FALSE(fs::exists(dir_.Path() / "fehlt"));
}

// A file named both as a definition and as where the recording goes would
// be overwritten by it: refused before anything is measured, by device and
// inode, whatever names or links lead there.
TEST_F(CliRecord, AFileNamedTwiceIsRefusedAndKept) {
    const fs::path def = dir_.Path() / "sensor.def";
    fs::copy_file(Example("NTC-Temperatur.def"), def);
    // link.txt reaches the same file under another name; the check compares device and inode, so
    // going through the link is refused too.
    fs::create_symlink(def, dir_.Path() / "link.txt");
    const std::string original = ReadWholeFile(def);
    const std::string named = def.string(), linked = (dir_.Path() / "link.txt").string();
    // The definition is given as input A, B or C and as --out or --into, by its own name or
    // through the link, for both yt and xy.
    const Lines cases[] = {
        {"yt", "--virtual-clock", "--def", "A=" + named, "--out", named},
        {"yt", "--virtual-clock", "--def", "C=" + named, "--out", linked},
        {"xy", "--virtual-clock", "--points", "3", "--def", "A=" + named, "--out", named},
        {"yt", "--virtual-clock", "--def", "B=" + named, "--into", linked},
    };
    for (const Lines& args : cases) {
        SCOPED_TRACE(args[3] + " " + args.back());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("ist die Definitionsdatei von Eingang"), std::string::npos) << r.err;
        // The definition must be unchanged after each case.
        EXPECT_EQ(ReadWholeFile(def), original);
    }
}

// Through a link the target is written and the link stays; a run that finds
// no board leaves even a dangling link as it was.
TEST_F(CliRecord, OutThroughALinkWritesItsTarget) {
    const fs::path link = dir_.Path() / "log.txt", target = dir_.Path() / "target.txt";
    // A relative link whose target does not exist yet.
    fs::create_symlink("target.txt", link);

    // COM7 maps to a missing device, so the run ends with status 1; the dangling link must stay a
    // link, and no target may be created.
    const CliResult none = Run({"yt", "--board", "COM7", "--out", link.string()}, {{"MOVRANT_PORTS", "COM7=/dev/null-none"}});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(target)) << "nothing made at the link's end";

    const Lines args{"bit", "--virtual-clock", "--time-base", "0"};
    const CliResult plain = Run(args);
    Lines toLink = args;
    toLink.insert(toLink.end(), {"--out", link.string()});
    ASSERT_EQ(Run(toLink).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    // The link still holds its relative target, and the target holds what plain standard output
    // held.
    EXPECT_EQ(fs::read_symlink(link), "target.txt");
    EXPECT_EQ(ReadWholeFile(target), plain.out);
}

// A named pipe is opened once, when the board is there, and written as a
// pipe: a reader that reads to the end gets the whole recording.
TEST_F(CliRecord, OutIntoANamedPipeReachesItsReader) {
    const fs::path fifo = dir_.Path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    // Opening a FIFO for reading blocks until a writer opens it, so the reader runs on its own
    // thread while the CLI runs.
    std::thread reader([&] {
        const int fd = open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            read.append(buffer, static_cast<std::size_t>(n));
        if (fd >= 0) close(fd);
    });
    const Lines args{"yt", "--virtual-clock", "--time-base", "0", "--channel", "ABCD-Eingang"};
    Lines toPipe = args;
    toPipe.insert(toPipe.end(), {"--out", fifo.string()});
    const CliResult r = Run(toPipe);
    // If the CLI failed before opening the FIFO, the reader would stay blocked in open and join
    // would never return; a writer opened and closed at once lets that open return and the read
    // see end of file.
    if (r.status != 0) {
        // Let the reader go, whatever happened.
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    }
    reader.join();
    ASSERT_EQ(r.status, 0) << r.err;
    // A second run to standard output is the reference: 50 lines for one second at 20 ms.
    EXPECT_EQ(read, Run(args).out);
    EXPECT_EQ(CrLfLines(read).size(), 50u);
}

// A disk that fills mid-recording (here: a file size limit, which cuts the
// write that crosses it short) ends the run with status 1 and the file ends
// with its last whole line; a cut-off line would read as a valid row.
TEST_F(CliRecord, AFullDiskLeavesOnlyWholeLines) {
    const fs::path out = dir_.Path() / "log.txt";
    const Lines args{"yt", "--virtual-clock", "--time-base", "0", "--channel", "ABCD-Eingang"};
    const CliResult plain = Run(args);
    ASSERT_GT(plain.out.size(), 1000u);
    movrant::test::CliCall call;
    // prlimit is the program started here, and the CLI with its arguments follows --fsize=1000.
    call.args = {"--fsize=1000", MOVRANT_CLI, "record"};
    call.args.insert(call.args.end(), args.begin(), args.end());
    call.args.insert(call.args.end(), {"--out", out.string()});
    call.env = {{"LC_ALL", "C"}};
    const CliResult r = movrant::test::RunCli("/usr/bin/prlimit", call, dir_.Path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Schreiben fehlgeschlagen"), std::string::npos) << r.err;
    const std::string kept = ReadWholeFile(out);
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(kept.size(), 1000u);
    // Ending on CR LF within 1000 bytes means the line that was cut off has been removed, not kept
    // in part.
    EXPECT_EQ(kept.substr(kept.size() - 2), "\r\n");
    // What was kept must be a prefix of the full output, so earlier lines are unchanged and only
    // the tail is missing.
    EXPECT_EQ(plain.out.substr(0, kept.size()), kept);
}

// Standard error on a terminal: one progress line, rewritten in place.
TEST_F(CliRecord, ATerminalGetsAOneLineProgressDisplay) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const fs::path out = dir_.Path() / "stdout";
    // Forked by hand because standard error must be the pty's slave side and standard output a
    // file.
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fout, 1);
        // Only standard error is a terminal, so only it gets the progress display.
        dup2(slave, 2);
        setenv("LC_ALL", "C", 1);
        // alarm ends a child that hangs after 60 s, so the read loop below cannot wait forever.
        alarm(60);
        execl(MOVRANT_CLI, MOVRANT_CLI, "record", "yt", "--virtual-clock", "--time-base", "0", "--decimal", ",",
              static_cast<char*>(nullptr));
        // Reached only if execl fails.
        _exit(127);
    }
    // The parent closes its own slave copy, so reading the master ends once the child's copy is
    // gone.
    close(slave);
    std::string terminal;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) terminal.append(buffer, static_cast<std::size_t>(n));
    close(master);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0);
    // Halfway through, 25 of 50 records are 0,5 s of 1 s, with the comma from --decimal; the
    // leading \r returns to the start of the same line.
    EXPECT_NE(terminal.find("\rDurchlauf 1: 25 von 50 Messwerten, 0,5 s von 1 s"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("\rDurchlauf 1: 50 von 50 Messwerten, 1,0 s von 1 s"), std::string::npos) << terminal;
    EXPECT_EQ(CrLfLines(ReadWholeFile(out)).size(), 50u) << "the records still go to standard output";
}

// Ctrl+C and a termination request end every kind of recording as a
// finished one: status 0, and every line written so far whole. On the real
// clock, so the signal comes in the middle of the run.
TEST_F(CliRecord, CtrlCAndSigtermEndEveryKindWithWholeLines) {
    // Without --virtual-clock each kind runs in real time, so the signal arrives while it is still
    // recording.
    const Lines kinds[] = {
        {"yt", "--time-base", "0", "--dauer", "--channel", "ABCD-Eingang"},
        {"bit", "--time-base", "0", "--dauer"},
        {"xy", "--interval", "20"},
    };
    for (const Lines& kind : kinds) {
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(kind[0] + (signal == SIGINT ? " SIGINT" : " SIGTERM"));
            movrant::test::CliCall call;
            call.args = {"record"};
            call.args.insert(call.args.end(), kind.begin(), kind.end());
            call.env = {{"LC_ALL", "C"}};
            call.deadlineSeconds = 60;
            const fs::path err = dir_.Path() / "stderr";
            const movrant::test::RunningCli cli = movrant::test::StartCli(MOVRANT_CLI, call, err);
            ASSERT_GT(cli.pid, 0);
            std::string out;
            char buffer[4096];
            // Fewer than 4 pieces may include a partial last one, so waiting for 4 ensures at
            // least 3 whole lines arrive before the signal.
            while (CrLfLines(out).size() < 4) {
                const ssize_t n = read(cli.out, buffer, sizeof buffer);
                if (n <= 0) break;
                out.append(buffer, static_cast<std::size_t>(n));
            }
            kill(cli.pid, signal);
            // Draining to end of file lasts until the child closes its output when it ends.
            for (ssize_t n; (n = read(cli.out, buffer, sizeof buffer)) > 0;)
                out.append(buffer, static_cast<std::size_t>(n));
            close(cli.out);
            int wstatus = 0;
            waitpid(cli.pid, &wstatus, 0);
            // An exit status rather than a signal means the program caught the signal and ended
            // the run itself.
            ASSERT_TRUE(WIFEXITED(wstatus)) << "ended by signal " << WTERMSIG(wstatus);
            EXPECT_EQ(WEXITSTATUS(wstatus), 0);
            EXPECT_GE(CrLfLines(out).size(), 3u);
            EXPECT_EQ(out.substr(out.size() - 2), "\r\n") << "every written line is whole";
            // Stopping on request is not an error, so nothing may appear on standard error.
            EXPECT_EQ(ReadWholeFile(err), "");
        }
    }
}

TEST_F(CliRecord, HelpListsEveryOption) {
    // Run puts record first, so this asks for the record subcommand's own help.
    const CliResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--time-base", "--channel", "--board", "--def", "--dauer", "--sweeps", "--decimal",
                               "--out", "--virtual-clock"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST_F(CliRecord, AClosedStandardOutputEndsTheRunQuietly) {
    // Standard output has no reader: the run still ends with status 0 and no message.
    const CliResult r = Run({"yt", "--virtual-clock", "--time-base", "22"}, {}, Stdout::kClosedPipe);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST_F(CliRecord, NoBoardWhereOneWasAskedForRecordsNothing) {
    // COM7 maps to a path with no device behind it: status 1, an error naming COM7, and no record
    // at all, not even a partial one.
    const CliResult r = Run({"yt", "--board", "COM7", "--time-base", "0"}, {{"MOVRANT_PORTS", "COM7=/dev/null-none"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Keine Hardware an COM7 gefunden."), std::string::npos) << r.err;
}

TEST_F(CliRecord, ABoardRecordsItsReadingsAndALostBoardEndsTheLogWithWhatWasKept) {
    PtyBoard board(Board::CompuLab);
    // Fixed analog readings make everything after the time column the same on every line.
    board.ChangeIo([](movrant::boardsim::BoardIo& pins) { pins.analog = {102, 51, 0, 255}; });
    // The cable is pulled one and a half seconds into a two-minute sweep.
    std::thread puller([&board] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        board.SetFault(Fault::HangUp);
    });
    const auto started = std::chrono::steady_clock::now();
    const std::string experiment = (dir_.Path() / "versuch.mvx").string();
    const CliResult r = Run({"yt", "--board", "COM1", "--time-base", "2 Minuten", "--channel", "A/B-Eingang", "--into",
                             experiment},
                            {{"MOVRANT_PORTS", "COM1=" + board.DevicePath()}});
    puller.join();
    // The cable is pulled 1.5 s into a 2-minute sweep; finishing within 30 s shows the lost board
    // is noticed instead of waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("antwortet nicht mehr"), std::string::npos) << r.err;
    const Lines lines = CrLfLines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.err;
    // Everything from the first tab on must match on every line, because the pins never change.
    for (const std::string& line : lines) EXPECT_EQ(line.substr(line.find('\t')), "\t2.00\t1.00");
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n") << "every kept line is whole";

    // The experiment's run says how it ended and holds every line.
    movrant::test::CliCall runs;
    // --into stored the run in versuch.mvx; runs lists it as JSON.
    runs.args = {"runs", experiment, "--json"};
    const CliResult listed = movrant::test::RunCli(MOVRANT_CLI, runs, dir_.Path());
    // The stored run must count as many records as standard output had lines, and its end must be
    // given as board_lost.
    EXPECT_NE(listed.out.find("\"records\": " + std::to_string(lines.size()) + ", \"ended\": \"board_lost\""),
              std::string::npos)
        << listed.out;
}

// The ramp of --dauer drives the outputs; a recording ended by Ctrl+C sets
// back to 0 what it drove, instead of leaving the last ramp value on them.
TEST_F(CliRecord, CtrlCSetsTheRampsOutputsBackToZero) {
    PtyBoard board(Board::CompuLab);
    movrant::test::CliCall call;
    call.args = {"record", "yt", "--board", "COM1", "--time-base", "1 Sekunde", "--dauer"};
    call.env = {{"LC_ALL", "C"}, {"MOVRANT_PORTS", "COM1=" + board.DevicePath()}};
    call.deadlineSeconds = 60;
    const movrant::test::RunningCli cli = movrant::test::StartCli(MOVRANT_CLI, call, dir_.Path() / "stderr");
    ASSERT_GT(cli.pid, 0);
    std::string out;
    char buffer[4096];
    // 20 lines give the ramp time to put a non-zero value on the outputs.
    while (CrLfLines(out).size() < 20) {
        const ssize_t n = read(cli.out, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    // Read before the signal, to show the ramp was driving the outputs when the run was stopped.
    const int driven = board.Io().outputs;
    kill(cli.pid, SIGINT);
    for (ssize_t n; (n = read(cli.out, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(cli.out);
    int status = 0;
    waitpid(cli.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile(dir_.Path() / "stderr");
    EXPECT_GT(driven, 0) << "the ramp was on the outputs";
    // The program's last write may still sit in the line when it has ended:
    // the board's thread takes it in its own time.
    EXPECT_TRUE(movrant::test::WaitFor([&board] { return board.Io().outputs == 0; }, std::chrono::seconds(5)))
        << "outputs left at " << board.Io().outputs;
}

}  // namespace
