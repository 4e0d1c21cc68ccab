// Opening a COM port, its line setting and modem lines, and single bytes on a
// real pseudo-terminal and on a recording port.
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "boardsim/pty_board.h"
#include "hardware/core/clock.h"
#include "hardware/serial/serial_link.h"
#include "support/recording_serial_port.h"

namespace movrant::hw {
namespace {

using boardsim::Board;
using boardsim::PtyBoard;

class SerialLink : public test::HardwareTest {};

TEST_F(SerialLink, OpensThePortWithItsLineSettingOnAPseudoTerminal) {
    PtyBoard board(Board::Sios);
    MapPorts({{12, board.DevicePath()}});
    Hw().DeviceKind = kSios;  // opening passes through "closed": back to simulation

    ASSERT_EQ(OpenComPort("COM12:19200,N,8,2"), 1);  // DTR and RTS refused by the pty: no failure
    EXPECT_EQ(CurrentComPort(), 12);
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    const PtyBoard::HostLine line = board.Line();
    EXPECT_EQ(line.baud, 19200);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.stopBits, 2);
    EXPECT_EQ(line.parity, 'N');

    SendByte(0x100 + 1);  // only the low 8 bits go out
    EXPECT_EQ(ReceiveByte(), 10);
    EXPECT_EQ(board.Received(), std::vector<int>{1});

    ASSERT_EQ(OpenComPort("COM12:38400,N,8,1"), 1);  // the same port again, another setting
    EXPECT_EQ(board.Line().baud, 38400);
    EXPECT_EQ(board.Line().stopBits, 1);
}

TEST_F(SerialLink, ASilentOrVanishedBoardReadsMinusOne) {
    PtyBoard board(Board::Sios);
    MapPorts({{1, board.DevicePath()}});
    ASSERT_EQ(OpenComPort("COM1:19200,N,8,2"), 1);
    board.SetFault(boardsim::Fault::Silence);
    SendByte(1);
    EXPECT_EQ(ReceiveByte(), -1);
    board.SetFault(boardsim::Fault::HangUp);
    SendByte(1);
    EXPECT_EQ(ReceiveByte(), -1);
}

// Counts how often the link looks at the clock: a pause is a busy wait on it.
class CountingClock final : public Clock {
public:
    std::uint32_t NowMs() override { return reads++; }
    std::uint32_t reads = 0;
};

TEST_F(SerialLink, WithoutAPortNothingIsSentAndNothingWaits) {
    CountingClock clock;
    ScopedClock guard(clock);
    SendByte(7);
    EXPECT_EQ(ReceiveByte(), -1);
    EXPECT_EQ(clock.reads, 0u);
}

class SerialLinkCalls : public test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        test::InstallRecordingBackend(line);
        MapPorts({{3, "/dev/fake"}});
    }
    std::shared_ptr<test::RecordedLine> line = std::make_shared<test::RecordedLine>();
    ManualClock clock{0, 1};
    ScopedClock guard{clock};
};

TEST_F(SerialLinkCalls, ConfiguresInTheFixedOrder) {
    ASSERT_EQ(OpenComPort("COM3:9600,N,8,2"), 1);
    SendByte(5);
    EXPECT_EQ(line->calls, (std::vector<std::string>{"open /dev/fake", "configure 9600,N,8,2", "timeouts 210/30",
                                                      "rts 0", "dtr 1", "write 5"}));
}

TEST_F(SerialLinkCalls, ModemLinesThatTheDeviceRefusesAreIgnored) {
    line->refuseModemLines = true;
    EXPECT_EQ(OpenComPort("COM3:9600,N,8,1"), 1);
    EXPECT_EQ(CurrentComPort(), 3);
}

TEST_F(SerialLinkCalls, APortThatRefusesItsSettingIsClosedAtOnce) {
    line->refuseConfiguration = true;
    EXPECT_EQ(OpenComPort("COM3:9600,N,8,1"), 0);
    EXPECT_EQ(line->calls.back(), "close");
    EXPECT_EQ(CurrentComPort(), 0);
    EXPECT_EQ(Hw().ComHandle, nullptr);
    line->refuseConfiguration = false;
    EXPECT_EQ(OpenComPort("COM3:fast,N,8,1"), 0);  // a mode text the link cannot read
    EXPECT_EQ(OpenComPort("COM3"), 0);
}

TEST_F(SerialLinkCalls, OpeningClosesThePreviousPortFirst) {
    ASSERT_EQ(OpenComPort("COM3:9600,N,8,1"), 1);
    line->calls.clear();
    ASSERT_EQ(OpenComPort("COM3:19200,N,8,2"), 1);
    EXPECT_EQ(line->calls.front(), "close");
    EXPECT_EQ(line->calls[1], "open /dev/fake");
}

}  // namespace
}  // namespace movrant::hw
