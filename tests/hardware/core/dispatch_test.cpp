// The per-kind branches of the uniform operations, checked on the bytes they
// put on a scripted serial line and on the results they return.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"
#include "support/recording_serial_port.h"

namespace movrant::hw {
namespace {

// Each test begins and ends with the hardware state reset, so the kind, port number and port
// handle that one test attaches never carry over into the next.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override { ResetHardwareState(); }
    void TearDown() override { ResetHardwareState(); }

    // Takes `kind` on an open scripted port answering `replies`.
    void Attach(DeviceKind kind, std::vector<int> replies = {}) {
        // Attach makes a new recorded line on every call, so a table loop gets a clean record per
        // row: no calls or written bytes from an earlier row mix into the next check, and `line`
        // always belongs to the port currently held in Hw().
        line = std::make_shared<test::RecordedLine>();
        line->replies.assign(replies.begin(), replies.end());
        // The port is placed straight into the state instead of going through OpenComPort, so
        // `line->calls` holds only what the operation under test did: no open, line setting or
        // modem-line calls.
        Hw().ComHandle = std::make_unique<test::RecordingSerialPort>(line);
        Hw().ComPortNumber = 3;
        Hw().DeviceKind = kind;
    }

    ManualClock clock{0, 1};  // every reading advances 1 ms so the byte pauses end
    ScopedClock guard{clock};
    std::shared_ptr<test::RecordedLine> line;
};

using Bytes = std::vector<int>;

// Each row names the bytes a single analogue read puts on the line. CompuLAB sends 60 for channel
// 1 and 58 for each of 2 to 4; the DL410 sends 7 and then the channel number; the RSBOX sends four
// bytes. The replies are there only so reads find something; the results are not checked here.
TEST_F(Dispatch, ReadAnalogSendsEachBoardsCommand) {
    struct Row {
        DeviceKind kind;
        int channel;
        Bytes sent;
    };
    const Row rows[] = {
        {kCompuLab, 1, {60}},   {kCompuLab, 2, {58}},   {kCompuLab, 3, {58}},  {kCompuLab, 4, {58}},
        {kSios, 1, {48}},       {kSios, 4, {51}},       {kCControl, 2, {49}},  {kDl410, 3, {7, 3}},
        {kCamface, 1, {48}},    {kCamface, 3, {50}},    {kMbad210, 1, {56}},   {kMbad210, 2, {57}},
        {kRsBox, 1, {176, 210, 210, 210}},
    };
    for (const Row& row : rows) {
        Attach(row.kind, {42, 43, 44});
        ReadAnalog(row.channel);
        EXPECT_EQ(line->Written(), row.sent) << "kind " << row.kind << " channel " << row.channel;
    }
}

// Stale input is dropped once per operation, before its first byte: never
// between a command and its parameter, nor inside the RSBOX's sequence, where
// the board's own answers are on their way.
TEST_F(Dispatch, WaitingInputIsDroppedOnlyBeforeTheFirstByteOfAnOperation) {
    const struct {
        const char* what;
        void (*operation)();
    } operations[] = {
        {"ReadAnalog(1)", [] { (void)ReadAnalog(1); }},
        {"ReadAnalog(2)", [] { (void)ReadAnalog(2); }},
        {"ReadInputs", [] { (void)ReadInputs(); }},
        {"WriteOutputs", [] { WriteOutputs(5); }},
        {"WriteAnalog", [] { WriteAnalog(1, 7); }},
        {"WriteControlPort", [] { WriteControlPort(1); }},
        {"ReadControlPort", [] { (void)ReadControlPort(); }},
        {"ReadStartButton", [] { (void)ReadStartButton(); }},
    };
    for (DeviceKind kind : {kCompuLab, kSios, kCControl, kDl410, kRsBox, kCamface, kMbad210}) {
        for (const auto& op : operations) {
            Attach(kind, {1, 2, 3, 4, 5, 6});
            op.operation();
            // Only discards and writes are kept, so reads in between do not disturb the order
            // check: the first entry must be the one discard, placed before any write.
            std::vector<std::string> traffic;
            for (const std::string& call : line->calls) {
                if (call == "discard" || call.starts_with("write ")) traffic.push_back(call);
            }
            if (traffic.empty()) continue;  // no traffic at all, e.g. WriteAnalog on a CompuLAB
            EXPECT_EQ(traffic.front(), "discard") << "kind " << kind << " " << op.what;
            EXPECT_EQ(std::count(traffic.begin(), traffic.end(), "discard"), 1) << "kind " << kind << " " << op.what;
        }
    }
}

// Worked cases: the MBAD210 takes the high byte first, so {3, 255} gives 3 * 256 + 255 = 1023. The
// RSBOX drops its first reply, then takes B, then A, so {9, 20, 30} gives 30 for channel 1 and
// leaves 20 in LastAnalogB.
TEST_F(Dispatch, ReadAnalogResultsByKind) {
    Attach(kCompuLab, {200});
    EXPECT_EQ(ReadAnalog(3), 200);
    Attach(kMbad210, {3, 255});
    EXPECT_EQ(ReadAnalog(1), 3 * 256 + 255);
    Attach(kMbad210, {3});  // low byte missing: a failed read, not 767
    EXPECT_EQ(ReadAnalog(2), -1);
    Attach(kMbad210, {});
    // With no reply at all, only the sign of the result is pinned down, not its exact value.
    EXPECT_LT(ReadAnalog(1), 0);
    Attach(kRsBox, {9, 20, 30});  // discarded, B, A
    EXPECT_EQ(ReadAnalog(1), 30);
    EXPECT_EQ(Hw().LastAnalogB, 20);
    Attach(kRsBox, {9, 20, 30});
    EXPECT_EQ(ReadAnalog(2), 20);
    Attach(kDl410, {77});
    EXPECT_EQ(ReadAnalog(1), 77);
    EXPECT_EQ(Hw().LastAnalogA, 77);
}

// For these boards the check covers both the result and the silence: asking for channel 3 or 4
// must not cost an exchange.
TEST_F(Dispatch, ChannelsThreeAndFourOfTwoInputBoardsReadZeroWithoutTraffic) {
    for (DeviceKind kind : {kRsBox, kMbad210, kCompuLabUsb}) {
        for (int ch : {3, 4}) {
            Attach(kind);
            EXPECT_EQ(ReadAnalog(ch), 0) << kind;
            EXPECT_TRUE(line->Written().empty()) << kind;
        }
    }
}

TEST_F(Dispatch, MissingReplyIsNegativeOnSerialBoards) {
    for (DeviceKind kind : {kCompuLab, kSios, kDl410, kCamface, kCControl}) {
        Attach(kind);
        EXPECT_EQ(ReadAnalog(1), -1) << kind;
    }
    // The DL410 is left out of the input loop because a missing reply reads as 0 there, as the
    // ReadInputsByKind table shows.
    for (DeviceKind kind : {kCompuLab, kSios, kRsBox, kCamface, kCControl}) {
        Attach(kind);
        EXPECT_EQ(ReadInputs(), -1) << kind;
    }
}

// DL410 keeps only the upper four bits of its reply: 0xA7 >> 4 = 0xA. The MBAD210 has no digital
// input command, so ReadInputs reads analogue A: {1, 2} gives 1 * 256 + 2 = 258.
TEST_F(Dispatch, ReadInputsByKind) {
    struct Row {
        DeviceKind kind;
        Bytes replies;
        Bytes sent;
        int result;
    };
    const Row rows[] = {
        {kCompuLab, {37}, {211}, 37},
        {kRsBox, {38}, {211}, 38},
        {kSios, {39}, {32}, 39},
        {kCControl, {40}, {32}, 40},
        {kCamface, {41}, {64}, 41},
        {kDl410, {0xA7}, {12}, 0xA},  // the upper four bits
        {kDl410, {}, {12}, 0},        // no reply counts as 0
        {kMbad210, {1, 2}, {56}, 258},  // analogue input A
    };
    for (const Row& row : rows) {
        Attach(row.kind, row.replies);
        EXPECT_EQ(ReadInputs(), row.result) << row.kind;
        EXPECT_EQ(line->Written(), row.sent) << row.kind;
    }
}

// The value sent may differ from the one remembered. MBAD210 sends 300 as 44, which is 300 - 256,
// while LastOutputs still returns 300.
TEST_F(Dispatch, WriteOutputsSendsAndRemembersTheValueAsGiven) {
    struct Row {
        DeviceKind kind;
        int value;
        Bytes sent;
    };
    const Row rows[] = {
        {kCompuLab, 5, {81, 5}},  {kRsBox, 6, {81, 6}},    {kSios, 7, {16, 7}},     {kCControl, 8, {16, 8}},
        {kDl410, 21, {11, 95}},   {kCamface, 9, {72, 9}},  {kMbad210, 300, {64, 44}},
    };
    for (const Row& row : rows) {
        Attach(row.kind);
        WriteOutputs(row.value);
        EXPECT_EQ(line->Written(), row.sent) << row.kind;
        EXPECT_EQ(LastOutputs(), row.value) << row.kind;
    }
}

// Empty rows assert silence: the kinds and channels without an analogue output write nothing at
// all, not even a discard-then-command pair.
TEST_F(Dispatch, WriteAnalogOnlyOnBoardsWithAnalogueOutputs) {
    struct Row {
        DeviceKind kind;
        int channel;
        Bytes sent;
    };
    const Row rows[] = {
        {kSios, 1, {64, 99}},   {kCControl, 2, {65, 99}}, {kCamface, 1, {58, 99}}, {kCamface, 2, {60, 99}},
        {kCamface, 3, {}},      {kCompuLab, 1, {}},       {kDl410, 1, {}},         {kRsBox, 2, {}},
        {kMbad210, 1, {}},
    };
    for (const Row& row : rows) {
        Attach(row.kind);
        WriteAnalog(row.channel, 99);
        EXPECT_EQ(line->Written(), row.sent) << row.kind << "/" << row.channel;
    }
}

// On the SIOS a control value of -3 goes out as 0 after command 14. The DL410 start-button table
// maps a reply of 0 to 1, 1 to 0, no reply to 2, and 5 to 0; each case sends only byte 13.
TEST_F(Dispatch, ControlPortAndStartButton) {
    Attach(kSios);
    WriteControlPort(-3);
    EXPECT_EQ(line->Written(), (Bytes{14, 0}));
    Attach(kCompuLab);
    WriteControlPort(1);
    EXPECT_EQ(line->Written(), (Bytes{14, 1}));

    Attach(kDl410, {1});
    EXPECT_EQ(ReadControlPort(), 1);
    EXPECT_EQ(line->Written(), (Bytes{15}));
    Attach(kDl410, {});
    EXPECT_EQ(ReadControlPort(), 0);

    struct Row {
        Bytes replies;
        int result;
    };
    for (const Row& row : {Row{{0}, 1}, Row{{1}, 0}, Row{{}, 2}, Row{{5}, 0}}) {
        Attach(kDl410, row.replies);
        EXPECT_EQ(ReadStartButton(), row.result);
        EXPECT_EQ(line->Written(), (Bytes{13}));
    }

    // On the CompuLAB a reply of 200 gives 128 for the start button, and a reply of 100 gives 0
    // for the control port.
    Attach(kCompuLab, {200});
    EXPECT_EQ(ReadStartButton(), 128);
    Attach(kCompuLab, {100});
    EXPECT_EQ(ReadControlPort(), 0);
}

// Any value that is not a known kind falls to the defaults here: analogue reads give 0 for every
// channel, including 9, inputs give 127, and outputs are remembered but not sent.
TEST_F(Dispatch, UnknownKindsAnswerWithoutTouchingTheLine) {
    for (DeviceKind kind : {2, 512, -1, 3, 2048, INT32_MIN}) {
        Attach(kind, {1, 2, 3});
        EXPECT_EQ(ReadAnalog(1), 0) << kind;
        EXPECT_EQ(ReadAnalog(9), 0) << kind;
        EXPECT_EQ(ReadInputs(), 127) << kind;
        WriteOutputs(33);
        EXPECT_EQ(LastOutputs(), 33) << kind;
        WriteAnalog(1, 5);
        EXPECT_EQ(ReadControlPort(), 0) << kind;
        EXPECT_EQ(ReadStartButton(), 0) << kind;
        EXPECT_TRUE(line->Written().empty()) << kind;
        // The control-port command goes out for every kind but the simulation.
        WriteControlPort(1);
        EXPECT_EQ(line->Written(), (Bytes{14, 1})) << kind;
    }
}

TEST_F(Dispatch, HumidityCardInputsNeverNegative) {
    Hw().DeviceKind = kHygroCard;
    EXPECT_GE(ReadInputs(), 0);
}

// Every clock reading advances 1 ms, so the reads taken by this check account for a small
// difference; a single 2 ms byte pause would need at least two more readings and push the
// difference to 4 or above.
TEST_F(Dispatch, ClosedPortReadsFailAndWritesGoNowhere) {
    Hw().DeviceKind = kCompuLab;  // kind in force but no port open
    const std::uint32_t before = clock.NowMs();
    EXPECT_EQ(ReadAnalog(1), -1);
    WriteOutputs(12);
    EXPECT_EQ(LastOutputs(), 12);
    // No byte was sent, so no 2 ms pause was spent either.
    EXPECT_LT(clock.NowMs() - before, 4u);
}

// The second call checks that closing with no port and the simulation already in force leaves the
// same state without failing.
TEST_F(Dispatch, CloseHardwareDropsToSimulationAndIsIdempotent) {
    Attach(kSios);
    CloseHardware();
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    EXPECT_EQ(CurrentComPort(), 0);
    EXPECT_EQ(Hw().ComHandle, nullptr);
    CloseHardware();
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    EXPECT_EQ(CurrentComPort(), 0);
}

}  // namespace
}  // namespace movrant::hw
