// The seven probes: each board recognised on its port by the real serial code
// on a pseudo-terminal; the finer rules (replies that lead on to the RSBOX
// test, Ctrl questions, RTS and DTR) on a recording port.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_test_support.h"
#include "boardsim/pty_board.h"
#include "hardware/boards/serial_probes.h"
#include "hardware/core/clock.h"
#include "support/recording_serial_port.h"

namespace movrant::hw {
namespace {

using boardsim::Board;
using boardsim::PtyBoard;
using Bytes = std::vector<int>;

class ProbesOnPseudoTerminals : public test::HardwareTest {};

// Arduino and Zelle are taken under another board's kind, so the probe order decides which kind a
// board gets.
TEST_F(ProbesOnPseudoTerminals, EveryBoardIsTakenByItsProbe) {
    const struct {
        Board board;
        DeviceKind kind;
        Bytes outputsOff;  // WriteOutputs(0) in the board's own command
    } rows[] = {
        {Board::CompuLab, kCompuLab, {81, 0}}, {Board::Arduino, kCompuLab, {81, 0}},
        {Board::Sios, kSios, {16, 0}},         {Board::CControl, kCControl, {16, 0}},
        {Board::Dl410, kDl410, {11, 15}},      {Board::Zelle, kDl410, {11, 15}},
        {Board::RsBox, kRsBox, {81, 0}},       {Board::Camface, kCamface, {72, 0}},
        {Board::Mbad210, kMbad210, {64, 0}},
    };
    for (const auto& row : rows) {
        const char* name = boardsim::InfoOf(row.board).name;
        PtyBoard board(row.board);
        MapPorts({{2, board.DevicePath()}});
        // The non-zero start value proves that the 0 checked below was written by the probe.
        Hw().LastOutputs = 77;
        ui.informed.clear();

        ASSERT_TRUE(ProbeComPort(2)) << name;
        EXPECT_EQ(CurrentDeviceKind(), row.kind) << name;
        EXPECT_EQ(CurrentComPort(), 2) << name;
        EXPECT_EQ(LastOutputs(), 0) << name;
        // The probe's last act switches the board's outputs off.
        EXPECT_TRUE(board.WaitForTail(row.outputsOff, 2000)) << name << " heard " << ::testing::PrintToString(board.Received());
        EXPECT_EQ(board.Line().baud, boardsim::InfoOf(row.board).baud) << name;  // the port keeps the probe's setting
        // Only the Arduino path shows an information box.
        EXPECT_EQ(ui.informed.size(), row.board == Board::Arduino ? 1u : 0u) << name;
        // Closing before the next row makes each probe start with no port open. The
        // pseudo-terminal itself ends with the loop iteration.
        CloseHardware();
    }
}

TEST_F(ProbesOnPseudoTerminals, TheDl410ProbeSendsElevenZerosThenItsQuery) {
    PtyBoard board(Board::Dl410);
    MapPorts({{4, board.DevicePath()}});
    // The expected bytes are eleven zeros, the query byte 12, and then 11 15, which is this
    // board's outputs-off command from the table above.
    ASSERT_TRUE(ProbeDl410(4));
    Bytes expected(11, 0);
    expected.insert(expected.end(), {12, 11, 15});
    // The wait's result is ignored, and the equality below reports any mismatch.
    board.WaitForTail(expected, 2000);
    EXPECT_EQ(board.Received(), expected);
}

// The silent board never answers. The box must appear before any byte reaches the line, and
// afterwards only the query byte 13 was written.
TEST_F(ProbesOnPseudoTerminals, TheArduinoBoxComesBeforeTheQueryEvenWithNoBoard) {
    PtyBoard silent(Board::Sios);
    silent.SetFault(boardsim::Fault::Silence);
    MapPorts({{3, silent.DevicePath()}});
    Bytes heardDuringBox{-1};
    ui.whileInformed = [&] { heardDuringBox = silent.Received(); };
    EXPECT_FALSE(ProbeArduino(3));
    EXPECT_EQ(ui.informed, std::vector<std::string>{"Teste jetzt: COM3:9600,N,8,1"});
    EXPECT_TRUE(heardDuringBox.empty());
    EXPECT_EQ(silent.Received(), Bytes{13});
    EXPECT_EQ(CurrentComPort(), 3);  // a failing probe leaves its port open
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
}

// The recording backend is installed after the base SetUp, so it replaces the Qt one for these
// tests, and COM3 is mapped to a path only that backend serves. The guard is declared after the
// clock, so it is destroyed first and never outlives the clock it installs.
class ProbeRules : public test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        test::InstallRecordingBackend(line);
        MapPorts({{3, "/dev/fake"}});
    }
    void Replies(std::initializer_list<int> replies) { line->replies.assign(replies); }
    // A call that is absent gives calls.size(), so it compares as later than any call that was
    // made.
    std::size_t IndexOf(const std::string& call) const {
        return static_cast<std::size_t>(std::find(line->calls.begin(), line->calls.end(), call) - line->calls.begin());
    }
    static Bytes ZerosThen(std::initializer_list<int> tail) {
        Bytes bytes(11, 0);
        bytes.insert(bytes.end(), tail);
        return bytes;
    }

    std::shared_ptr<test::RecordedLine> line = std::make_shared<test::RecordedLine>();
    ManualClock clock{0, 1};
    ScopedClock guard{clock};
};

TEST_F(ProbeRules, Probe19200TellsTheBoardsApartByTheirReply) {
    const struct {
        int reply;
        DeviceKind kind;
    } rows[] = {{10, kSios}, {20, kCControl}, {200, kCompuLab}, {205, kCompuLab}, {209, kCompuLab}};
    for (const auto& row : rows) {
        line->calls.clear();
        Replies({row.reply});
        EXPECT_TRUE(Probe19200(3)) << row.reply;
        EXPECT_EQ(CurrentDeviceKind(), row.kind) << row.reply;
    }
}

TEST_F(ProbeRules, AnyOtherReplyLeadsOnToTheRsBoxTest) {
    // Each of these replies leads the probe to write 1 and then 211. A second reply of 0 fails the
    // test, while 3 takes an RSBOX, which is then sent its outputs-off bytes 81 0.
    for (int reply : {7, 199, 210, -1}) {
        line->calls.clear();
        Replies({reply, 0});
        EXPECT_FALSE(Probe19200(3)) << reply;
        EXPECT_EQ(line->Written(), ZerosThen({1, 211})) << reply;
    }
    line->calls.clear();
    Replies({7, 3});
    EXPECT_TRUE(Probe19200(3));
    EXPECT_EQ(CurrentDeviceKind(), kRsBox);
    EXPECT_EQ(line->Written(), ZerosThen({1, 211, 81, 0}));
}

// After No to the CompuLab question, the RSBOX question on the same port gets the default Yes, and
// the reply 5 is accepted.
TEST_F(ProbeRules, NoToTheCompuLabBoxGoesOnToTheRsBoxTestOnTheSamePort) {
    ui.ctrl = true;
    ui.answers = {{"CompuLAB an COM3", false}};
    Replies({205, 5});
    int kindWhileAsked = -1;
    ui.whileAsked = [&] { kindWhileAsked = CurrentDeviceKind(); };
    EXPECT_TRUE(Probe19200(3));
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"CompuLAB an COM3", "RSBOX an COM3"}));
    EXPECT_EQ(kindWhileAsked, kSimulation);  // nothing uses the port while a box is open
    EXPECT_EQ(CurrentDeviceKind(), kRsBox);
}

// Each reply is one the probe accepts, so the question is reached. The No then makes the probe
// fail and leave the kind at simulation. The same board kind gets a different title from different
// probes, for example "CControl" from Probe19200 and "CCONTROL" from ProbeCControl.
TEST_F(ProbeRules, EachProbeAsksUnderItsOwnTitle) {
    ui.ctrl = true;
    const struct {
        bool (*probe)(int);
        int reply;
        const char* title;
    } rows[] = {
        {ProbeDl410, 240, "DL410 (Zelle) an COM3"}, {Probe19200, 10, "SIOS an COM3"},
        {Probe19200, 20, "CControl an COM3"},       {ProbeCControl, 20, "CCONTROL an COM3"},
        {ProbeZelle, 1, "Zelle an COM3"},           {ProbeCamface, 33, "CAMFACE an COM3"},
        {ProbeMbad210, 100, "MBAD210 an COM3"},     {ProbeArduino, 2, "ARDUINO als CompuLab an COM3"},
    };
    for (const auto& row : rows) {
        ui.asked.clear();
        ui.answers = {{row.title, false}};
        Replies({row.reply});
        EXPECT_FALSE(row.probe(3)) << row.title;
        ASSERT_FALSE(ui.asked.empty()) << row.title;
        EXPECT_EQ(ui.asked.front(), row.title);
        EXPECT_EQ(CurrentDeviceKind(), kSimulation) << row.title;
    }
}

// The sequence of modem calls is the same either way. Only where RTS goes up relative to the query
// byte depends on Ctrl.
TEST_F(ProbeRules, Dl410AndMbad210SetRtsFirstWithoutCtrlAndLastAfterYes) {
    for (bool ctrl : {false, true}) {
        ui.ctrl = ctrl;
        line->calls.clear();
        Replies({240});
        ASSERT_TRUE(ProbeDl410(3));
        EXPECT_EQ(line->ModemCalls(), (std::vector<std::string>{"rts 0", "dtr 1", "rts 1"}));
        EXPECT_EQ(IndexOf("rts 1") < IndexOf("write 11"), !ctrl) << "ctrl " << ctrl;

        line->calls.clear();
        Replies({100});
        ASSERT_TRUE(ProbeMbad210(3));
        // The DTR pulse before the query, RTS once taken.
        EXPECT_EQ(line->ModemCalls(), (std::vector<std::string>{"rts 0", "dtr 1", "dtr 0", "dtr 1", "rts 1"}));
        EXPECT_EQ(IndexOf("rts 1") < IndexOf("write 64"), !ctrl) << "ctrl " << ctrl;
        // MBAD210 writes no eleven zeros: just 1, then the outputs-off bytes 64 0.
        EXPECT_EQ(line->Written(), (Bytes{1, 64, 0}));
    }
}

TEST_F(ProbeRules, TheZelleProbeTakesTheDl410KindButLeavesRtsOff) {
    Replies({1});
    ASSERT_TRUE(ProbeZelle(3));
    EXPECT_EQ(CurrentDeviceKind(), kDl410);
    // After the Zelle probe, RTS stays at 0.
    EXPECT_EQ(line->ModemCalls(), (std::vector<std::string>{"rts 0", "dtr 1"}));
    EXPECT_EQ(line->Written(), ZerosThen({13, 11, 15}));
}

// Only COM3 is mapped, so COM1 and COM50 never open. Nothing reaches the recording line and no box
// is shown.
TEST_F(ProbeRules, APortThatDoesNotOpenFailsEveryProbeSilently) {
    for (int n : {1, 50}) {
        EXPECT_FALSE(ProbeComPort(n));
        EXPECT_TRUE(line->calls.empty());
        EXPECT_TRUE(ui.informed.empty());  // no box for a port that does not exist
    }
}

}  // namespace
}  // namespace movrant::hw
