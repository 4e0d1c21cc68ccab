// What movrant-cli does with the standard streams a caller hands it: closed
// descriptors are not given to the next file it opens, an output that never
// arrives is no success, and a progress line stays off the terminal the data
// lines go to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "boardsim/pty_board.h"
#include "support/cli_process.h"
#include "support/process_descriptors.h"
#include "support/scratch_folder.h"

namespace movrant {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

class CliStreams : public ::testing::Test {
protected:
    const fs::path& Scratch() const { return dir_.Path(); }

private:
    test::ScratchFolder dir_{"movrant-cli-streams"};
};

// Started with 0, 1 and 2 closed, the program used to hand them to Qt's event
// descriptor and the files it opened next, so its messages went into them.
TEST_F(CliStreams, ClosedStandardDescriptorsAreHeldOnDevNull) {
    const fs::path out = Scratch() / "aufzeichnung.txt";
    const pid_t cli = test::StartWithClosedDescriptors(MOVRANT_CLI, {"record", "yt", "--out", out.string()},
                                                       {{"LC_ALL", "C"}}, {0, 1, 2});
    // The recording runs in real time: its file is open from the first tick on.
    int outFd = -1;
    const bool opened = test::WaitFor(
        [&] {
            for (const int fd : test::OpenDescriptors(cli)) {
                if (test::DescriptorTarget(cli, fd) == out.string()) outFd = fd;
            }
            return outFd >= 0;
        },
        10s);
    std::string targets[3];
    for (int fd = 0; fd < 3; ++fd) targets[fd] = test::DescriptorTarget(cli, fd);
    EXPECT_EQ(test::Terminate(cli), 0) << "SIGTERM ends a recording as finished";
    ASSERT_TRUE(opened) << "the recording never opened " << out;
    EXPECT_GT(outFd, 2);
    for (int fd = 0; fd < 3; ++fd) EXPECT_EQ(targets[fd], "/dev/null") << "descriptor " << fd;
}

// Each command's output, once to a file (it prints something) and then where
// it cannot arrive: the command must not report success.
TEST_F(CliStreams, OutputThatNeverArrivesIsNoSuccess) {
    boardsim::PtyBoard sios(boardsim::Board::Sios);
    const struct {
        std::vector<std::string> args;
    } rows[] = {
        {{"read", "--json"}},
        {{"read"}},
        {{"search", "--json"}},
        {{"search"}},
        {{"def", Example("NTC-Temperatur.def"), "--json"}},
        {{"def", Example("NTC-Temperatur.def")}},
        {{"doctor", "--json", "--port", "COM1"}},
        {{"doctor", "--port", "COM1"}},
        {{"ports"}},
        {{"run", Example("ampel.mvr"), "--virtual-clock"}},
        {{"read", "--help"}},
        {{"--version"}},
    };
    for (const auto& row : rows) {
        std::string name;
        for (const std::string& a : row.args) name += a + " ";
        test::CliCall call;
        call.args = row.args;
        call.env = {{"LC_ALL", "C"},
                    {"MOVRANT_PORTS", "COM1=" + sios.DevicePath()},
                    {"MOVRANT_USB_DIR", (Scratch() / "no-usb").string()},
                    {"MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so"}};
        const test::CliResult written = test::RunCli(MOVRANT_CLI, call, Scratch());
        ASSERT_EQ(written.status, 0) << name << written.err;
        ASSERT_NE(written.out, "") << name;

        for (const bool full : {true, false}) {
            call.stdoutDevice = full ? "/dev/full" : "";
            call.stdoutNotOpen = !full;
            const test::CliResult lost = test::RunCli(MOVRANT_CLI, call, Scratch());
            const char* sink = full ? "to /dev/full" : "with standard output closed";
            EXPECT_EQ(lost.status, 1) << name << sink << "\n" << lost.err;
            EXPECT_NE(lost.err.find("Schreiben auf die Standardausgabe fehlgeschlagen: "), std::string::npos)
                << name << sink << "\n" << lost.err;
        }
    }
}

// Reads a terminal's master side until the last process holding its other
// side has gone.
std::string Drain(int master) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// "Durchlauf 1: 25 von 50 Messwerten ..." belongs on a terminal, but not on
// the one the records go to, where it ran into them.
TEST_F(CliStreams, TheProgressLineStaysOffTheTerminalOfTheRecords) {
    enum class Stdout { kSameTerminal, kOtherTerminal, kFile };
    const struct {
        const char* name;
        Stdout out;
        bool progress;
    } rows[] = {
        {"one terminal for both", Stdout::kSameTerminal, false},
        {"records on another terminal", Stdout::kOtherTerminal, true},
        {"records to a file", Stdout::kFile, true},
    };
    for (const auto& row : rows) {
        int errMaster = -1, errSlave = -1, outMaster = -1, outSlave = -1;
        ASSERT_EQ(openpty(&errMaster, &errSlave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(openpty(&outMaster, &outSlave, nullptr, nullptr, nullptr), 0);
        const fs::path file = Scratch() / "records";
        const pid_t child = fork();
        if (child == 0) {
            close(errMaster);
            close(outMaster);
            const int out = row.out == Stdout::kSameTerminal    ? errSlave
                            : row.out == Stdout::kOtherTerminal ? outSlave
                                                                : open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(errSlave, 2);
            setenv("LC_ALL", "C", 1);
            alarm(60);
            execl(MOVRANT_CLI, MOVRANT_CLI, "record", "yt", "--virtual-clock", "--time-base", "0", "--decimal", ",",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(errSlave);
        close(outSlave);
        // The records' terminal is drained on a thread so that neither side's
        // buffer fills while the other is read.
        std::string outTerminal;
        std::thread outReader([&] { outTerminal = Drain(outMaster); });
        const std::string errTerminal = Drain(errMaster);
        outReader.join();
        close(errMaster);
        close(outMaster);
        int wstatus = 0;
        waitpid(child, &wstatus, 0);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << row.name;

        const std::string records = row.out == Stdout::kSameTerminal    ? errTerminal
                                    : row.out == Stdout::kOtherTerminal ? outTerminal
                                                                        : test::ReadWholeFile(file);
        EXPECT_NE(records.find("0,98\t"), std::string::npos) << row.name << "\n" << records;
        EXPECT_EQ(errTerminal.find("Durchlauf 1: 50 von 50 Messwerten") != std::string::npos, row.progress)
            << row.name << "\n" << errTerminal;
    }
}

}  // namespace
}  // namespace movrant
