// What movrant-cli does with the standard streams a caller hands it: closed
// descriptors are not given to the next file it opens, and an output that
// never arrives is no success.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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

}  // namespace
}  // namespace movrant
