// movrant-cli's help: each subcommand answers --help and -h on standard output
// with exit status 0, names every option it accepts, ends its last line, and
// does nothing else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Result of one run: status stays -1 unless the child exited normally, and out holds everything it
// wrote to standard output.
struct CliRun {
    int status = -1;
    std::string out;
};

// Standard error is left to the test's own.
CliRun RunCli(const std::string& arguments) {
    CliRun run;
    // The command goes through the shell: the binary path is single-quoted and the arguments are
    // not, so a call can append redirections such as 2>/dev/null.
    const std::string command = std::string("'") + MOVRANT_CLI + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads in 4096-byte chunks until fread returns 0, at the end of the output or on an error.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // A child ended by a signal counts as -1, which no expected status matches.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct HelpCase {
    const char* command;
    std::vector<const char*> options;  // what the command accepts
};

// Lets gtest name a failing case by its command rather than printing the struct's raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.command; }

class SubcommandHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(SubcommandHelp, ListsEveryOptionAndExitsWithZero) {
    const HelpCase& c = GetParam();
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const CliRun run = RunCli(std::string(c.command) + " " + flag);
        EXPECT_EQ(run.status, 0);
        // rfind from position 0 can only match at the start, so this requires the output to begin
        // with the usage line of this very command.
        EXPECT_EQ(run.out.rfind(std::string("Aufruf: movrant-cli ") + c.command, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("  -h, --help"), std::string::npos) << run.out;
        EXPECT_TRUE(run.out.ends_with("\n")) << "the prompt would follow on the last line:\n" << run.out;
        for (const char* option : c.options) {
            // The newline and two spaces before the option and the space after it require the
            // option to open an indented help line, not just to occur somewhere in the text.
            EXPECT_NE(run.out.find(std::string("\n  ") + option + " "), std::string::npos) << option << "\n" << run.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SubcommandHelp,
    testing::Values(HelpCase{"read", {"--board", "--json"}}, HelpCase{"def", {"--json"}},
                    HelpCase{"run", {"--board", "--delay", "--max-steps", "--trace-io", "--virtual-clock"}},
                    HelpCase{"ports", {}}, HelpCase{"search", {"--json"}},
                    HelpCase{"doctor", {"--json", "--port"}},
                    HelpCase{"record", {"--time-base", "--channel", "--board", "--def", "--dauer", "--sweeps",
                                        "--decimal", "--out", "--virtual-clock"}},
                    HelpCase{"record xy", {"--x", "--y", "--interval", "--speed", "--points", "--seconds", "--board",
                                           "--def", "--decimal", "--out", "--virtual-clock"}},
                    HelpCase{"runs", {"--json"}}, HelpCase{"export", {"--run", "--decimal", "--out"}},
                    HelpCase{"serve", {"--board", "--port", "--bind"}},
                    HelpCase{"fit", {"--model", "--x", "--y", "--from", "--to", "--sweep", "--json"}},
                    HelpCase{"stats", {"--x", "--y", "--from", "--to", "--sweep", "--slope-at", "--json"}}),
    [](const testing::TestParamInfo<HelpCase>& row) {
        std::string name = row.param.command;
        // gtest accepts only letters, digits and underscores in test names, so "record xy" becomes
        // record_xy.
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

// Help is asked for wherever it stands, before any file is read or board searched.
TEST(CliHelp, HelpWinsOverOtherArguments) {
    // The definition path does not exist, so a status of 0 with usage text means the file was
    // never opened.
    const CliRun run = RunCli("def /nonexistent/datei.def --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Aufruf: movrant-cli def", 0), 0u) << run.out;
}

TEST(CliHelp, OverviewOnRequestAndOnMistakes) {
    const CliRun asked = RunCli("--help");
    EXPECT_EQ(asked.status, 0);
    for (const char* command :
         {"read", "def", "run", "ports", "search", "doctor", "record", "runs", "export", "serve", "fit", "stats"}) {
        EXPECT_NE(asked.out.find(std::string("movrant-cli ") + command), std::string::npos) << command;
    }
    // An unknown subcommand: the shell discards its message, and standard output must stay empty.
    const CliRun unknown = RunCli("messen 2>/dev/null");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    // No arguments at all is a mistake too, with the same status 2.
    EXPECT_EQ(RunCli("2>/dev/null").status, 2);
}

}  // namespace
