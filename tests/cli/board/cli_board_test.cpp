// What a script sees when it asks movrant-cli for a board: the board's values,
// or a failure with nothing on standard output. Only --board sim gives the
// simulation.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "boardsim/pty_board.h"
#include "boardsim/usb_device_emulator.h"
#include "hardware/usb/compulab_usb.h"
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

// A CompuLAB USB device that takes every connection and never says a word:
// the search finds it, since opening is all it asks.
class SilentUsbDevice {
public:
    explicit SilentUsbDevice(const fs::path& socket) {
        listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket.string().copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ = bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 listen(listener_, 16) == 0 && pipe(wake_) == 0;
        if (bound_) thread_ = std::thread([this] { AcceptAndHold(); });
    }
    ~SilentUsbDevice() {
        if (thread_.joinable()) {
            (void)!write(wake_[1], "x", 1);
            thread_.join();
        }
        for (const int fd : held_) close(fd);
        for (const int fd : {listener_, wake_[0], wake_[1]}) {
            if (fd >= 0) close(fd);
        }
    }
    bool Listening() const { return bound_; }

private:
    void AcceptAndHold() {
        for (;;) {
            pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 || (fds[0].revents & POLLIN)) return;
            if (const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); connection >= 0)
                held_.push_back(connection);
        }
    }
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    bool bound_ = false;
    std::vector<int> held_;
    std::thread thread_;
};

// A board that never gave one valid reply has no values; what the layer
// bridges bad replies with would be zeros under the board's name.
TEST_F(CliBoard, AUsbBoardThatNeverAnswersGivesNoValues) {
    const std::vector<std::vector<std::string>> commands = {
        {"read", "--json", "--board", "search"},
        {"read", "--board", "search"},
        {"record", "bit", "--board", "search", "--time-base", "0"},
        {"record", "yt", "--board", "search", "--time-base", "0"},
        {"record", "xy", "--board", "search", "--points", "3"},
    };
    const fs::path socket = UsbFolder() / "CompuLABusb_0";
    for (const bool silent : {true, false}) {
        std::optional<SilentUsbDevice> quiet;
        std::optional<boardsim::CompuLabUsbEmulator> invalid;
        if (silent) {
            ASSERT_TRUE(quiet.emplace(socket).Listening());
        } else {
            invalid.emplace(UsbFolder().string(), 0).QueueReplies(boardsim::UsbReply::Invalid, 1000);
        }
        for (const auto& args : commands) {
            std::string call = silent ? "silent: " : "invalid replies: ";
            for (const std::string& a : args) call += a + " ";
            const test::CliResult r = Cli(args);
            EXPECT_EQ(r.status, 1) << call << "\n" << r.out << r.err;
            EXPECT_EQ(r.out, "") << call;
            EXPECT_NE(r.err.find("antwortet aber nicht"), std::string::npos) << call << "\n" << r.err;
        }
        std::filesystem::remove(socket);
    }
}

// Bad replies before the first good one are bridged as in the window, up to
// the count the layer bridges; one more and the board has not answered.
TEST_F(CliBoard, AUsbBoardIsAskedUntilItAnswersWithinTheBridgedReplies) {
    const struct {
        int badReplies;
        int status;
        const char* out;
    } rows[] = {
        {0, 0, "{\"DeviceKind\": 64, \"Inputs\": 5, \"Analog\": [100, 200, 0, 0]}\n"},
        {hw::kUsbBridgedBadReplies, 0, "{\"DeviceKind\": 64, \"Inputs\": 5, \"Analog\": [100, 200, 0, 0]}\n"},
        {hw::kUsbBridgedBadReplies + 1, 1, ""},
    };
    for (const auto& row : rows) {
        boardsim::CompuLabUsbEmulator board(UsbFolder().string(), 0);
        board.SetReplyBytes(5, 100, 200, 0);
        board.QueueReplies(boardsim::UsbReply::Invalid, row.badReplies);
        const test::CliResult r = Cli({"read", "--json", "--board", "search"});
        EXPECT_EQ(r.status, row.status) << row.badReplies << " bad replies\n" << r.err;
        EXPECT_EQ(r.out, row.out) << row.badReplies << " bad replies";
    }
}

// A board that answered its probe and then not every reading: what it gave
// is printed, but it is no success.
TEST_F(CliBoard, FailedReadingsArePrintedAndFail) {
    boardsim::PtyBoard mbad(boardsim::Board::Mbad210);
    mbad.SetFault(boardsim::Fault::MissingSecondByte);
    const struct {
        std::vector<std::string> args;
        const char* out;
    } rows[] = {
        {{"read", "--json", "--board", "COM1"}, "{\"DeviceKind\": 1024, \"Inputs\": -1, \"Analog\": [-1, -1, 0, 0]}\n"},
        {{"read", "--board", "COM1"},
         "Gerät 1024: Eingänge -1, A-Eingang -1, B-Eingang -1, C-Eingang 0, D-Eingang 0\n"},
    };
    for (const auto& row : rows) {
        const test::CliResult r = Cli(row.args, "COM1=" + mbad.DevicePath());
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, row.out);
        EXPECT_NE(r.err.find("ohne Messwert (-1): Eingänge, A-Eingang, B-Eingang."), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace movrant
