// What a script sees when it asks movrant-cli for a board: the board's values,
// or a failure with nothing on standard output. Only --board sim gives the
// simulation.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>

#include "boardsim/pty_board.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace movrant {
namespace {

namespace fs = std::filesystem;

class CliBoard : public ::testing::Test {
protected:
    CliBoard() { fs::create_directories(UsbFolder()); }

    fs::path UsbFolder() const { return dir_.Path() / "usb"; }

    // No board anywhere unless `ports` maps one: no serial port, no USB device, no vendor library.
    test::CliResult Cli(const std::vector<std::string>& args, const std::string& ports = "") {
        return test::RunCli(MOVRANT_CLI, args,
                            {{"MOVRANT_PORTS", ports},
                             {"MOVRANT_USB_DIR", UsbFolder().string()},
                             {"MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so"},
                             {"LC_ALL", "C"}},
                            dir_.Path(), 20);
    }

private:
    movrant::test::ScratchFolder dir_{"movrant-cli-board"};
};

std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

TEST_F(CliBoard, NoBoardWhereOneWasAskedForFailsWithNothingOnStandardOutput) {
    const struct {
        std::vector<std::string> args;
        const char* ports;
        const char* message;
    } rows[] = {
        {{"read", "--board", "COM3"}, "", "Keine Hardware an COM3 gefunden."},
        {{"read", "--board", "COM3", "--json"}, "COM3=/dev/nonexistent-tty", "Keine Hardware an COM3 gefunden."},
        {{"read", "--board", "search"}, "", "Keine Hardware gefunden."},
        {{"run", Example("ampel.mvr"), "--board", "COM3"}, "", "Keine Hardware an COM3 gefunden."},
        {{"run", Example("ampel.mvr"), "--board", "search"}, "", "Keine Hardware gefunden."},
    };
    for (const auto& row : rows) {
        const test::CliResult r = Cli(row.args, row.ports);
        const std::string call = row.args[0] + " " + row.args[row.args.size() - 1];
        EXPECT_EQ(r.status, 1) << call << "\n" << r.err;
        EXPECT_EQ(r.out, "") << call;
        EXPECT_NE(r.err.find(row.message), std::string::npos) << call << "\n" << r.err;
        EXPECT_NE(r.err.find("--board sim"), std::string::npos) << call << "\n" << r.err;
    }
}

TEST_F(CliBoard, TheSimulationOnlyWhenAskedFor) {
    for (const char* board : {"sim", "0"}) {
        const test::CliResult r = Cli({"read", "--board", board, "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out.starts_with("{\"DeviceKind\": 0,")) << r.out;
    }
    const test::CliResult r = Cli({"read", "--board", "LPT1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

TEST_F(CliBoard, ABoardOnThePortIsRead) {
    boardsim::PtyBoard sios(boardsim::Board::Sios);
    sios.ChangeIo([](boardsim::BoardIo& io) {
        io.inputs = 0x5A;
        io.analog = {11, 22, 33, 44};
    });
    const test::CliResult r = Cli({"read", "--board", "COM3", "--json"}, "COM3=" + sios.DevicePath());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"DeviceKind\": 4, \"Inputs\": 90, \"Analog\": [11, 22, 33, 44]}\n");
}

// The entries of MOVRANT_PORTS that were left out are named where a board is asked for.
TEST_F(CliBoard, LeftOutPortEntriesAreNamed) {
    const test::CliResult r = Cli({"read", "--board", "COM3"}, "COM3=/dev/nonexistent-a;COM3=/dev/nonexistent-b");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"COM3=/dev/nonexistent-b\""), std::string::npos) << r.err;
}

// A USB device whose server never accepts costs the search a time-out, not the rest of the day.
TEST_F(CliBoard, ASearchPastAStalledUsbDeviceEnds) {
    const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (UsbFolder() / "CompuLABusb_0").string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    for (int round = 0; round < 2; ++round) {
        const test::CliResult r = Cli({"search", "--json"});
        EXPECT_LT(r.status, 128) << "killed: " << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
    }
    close(listener);
}

}  // namespace
}  // namespace movrant
