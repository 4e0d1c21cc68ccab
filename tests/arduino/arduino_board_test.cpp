// The firmware on the emulated Uno through the program's own serial code: the
// whole search takes it by the Arduino probe and no earlier one, the CompuLAB
// operations read its pins and drive them, and line noise or a half command
// leave it answering.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "avrboard/avr_board.h"
#include "hardware/boards/board_test_support.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/serial_probes.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

using avrboard::AvrBoard;

// What a CompuLAB reports for `volts` on a 10-bit converter against 5 V, cut
// to eight bits.
int Expected8Bit(double volts) { return std::min(1023, static_cast<int>(std::floor(volts * 1024 / 5))) / 4; }

class ArduinoBoard : public test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        board = std::make_unique<AvrBoard>(MOVRANT_UNO_FIRMWARE);
        MapPorts({{1, board->DevicePath()}});
    }
    void TearDown() override {
        HardwareTest::TearDown();
        board.reset();
    }

    std::unique_ptr<AvrBoard> board;
};

// Ctrl held: every probe that recognises a board asks before taking it, so the
// questions show which probe matched. Only the Arduino probe may, after the
// six before it have sent their zeros and queries at 9600, 19200 and 38400 baud.
TEST_F(ArduinoBoard, TheWholeSearchTakesItByTheArduinoProbeOnly) {
    board->SetSwitches(0xFF);  // outputs and inputs busy: nothing to hide behind
    ui.ctrl = true;
    EXPECT_EQ(SearchHardware(), kCompuLab);
    EXPECT_EQ(CurrentComPort(), 1);
    EXPECT_EQ(ui.asked, std::vector<std::string>{"ARDUINO als CompuLab an COM1"});
    EXPECT_EQ(ui.informed, std::vector<std::string>{"Teste jetzt: COM1:9600,N,8,1"});
    EXPECT_TRUE(board->WaitForOutputs(0, 2000)) << board->Outputs();
}

TEST_F(ArduinoBoard, ReadsSwitchesAndPotentiometersFromThePins) {
    ASSERT_TRUE(ProbeArduino(1));
    const struct {
        int switches;
        double a, b;
    } rows[] = {{0x00, 0.0, 5.0}, {0x5A, 2.5, 1.0}, {0x7F, 3.3, 0.02}, {0x01, 4.99, 1.234}};
    for (const auto& row : rows) {
        board->SetSwitches(row.switches);
        board->SetVoltage(0, row.a);
        board->SetVoltage(1, row.b);
        EXPECT_EQ(ReadInputs(), row.switches) << row.switches;
        EXPECT_EQ(ReadAnalog(1), Expected8Bit(row.a)) << row.a;
        // A CompuLAB reads B, C and D all from its second input.
        for (int ch = 2; ch <= 4; ++ch) EXPECT_EQ(ReadAnalog(ch), Expected8Bit(row.b)) << ch << " " << row.b;
        EXPECT_EQ(ReadControlPort(), Expected8Bit(row.a) & 128) << row.a;
    }
}

// Input 7 has no pin on the Uno (its last free pin is the control port).
TEST_F(ArduinoBoard, InputSevenHasNoPin) {
    ASSERT_TRUE(ProbeArduino(1));
    board->SetSwitches(0x80);
    EXPECT_EQ(ReadInputs(), 0);
}

TEST_F(ArduinoBoard, OutputsAndControlPortAppearOnThePins) {
    ASSERT_TRUE(ProbeArduino(1));
    for (int value : {0x01, 0x80, 0xA5, 0xFF, 0x00}) {
        WriteOutputs(value);
        EXPECT_TRUE(board->WaitForOutputs(value, 2000)) << value << " shows " << board->Outputs();
    }
    WriteControlPort(1);
    EXPECT_TRUE(board->WaitForControlPort(1, 2000));
    WriteControlPort(0);
    EXPECT_TRUE(board->WaitForControlPort(0, 2000));
}

// A parameter byte that never comes: after the firmware's time-out the next
// byte is a command again, not the lost parameter.
TEST_F(ArduinoBoard, AHalfCommandIsDroppedAfterItsTimeOut) {
    ASSERT_TRUE(ProbeArduino(1));
    WriteOutputs(0x3C);
    ASSERT_TRUE(board->WaitForOutputs(0x3C, 2000));
    SendByte(81);  // outputs command, parameter lost
    WaitMs(300);
    SendByte(13);
    EXPECT_EQ(ReceiveByte(), 2);
    EXPECT_EQ(board->Outputs(), 0x3C);
}

// Noise at the other boards' speeds, every byte value at 19200 and at 38400
// baud: the Uno answers none of it at those speeds, and still answers the
// Arduino probe afterwards.
TEST_F(ArduinoBoard, NoiseAtOtherSpeedsGetsNoAnswerAndTheProbeStillWorks) {
    for (const char* mode : {"COM1:19200,N,8,2", "COM1:38400,N,8,2"}) {
        ASSERT_EQ(OpenComPort(mode), 1);
        int answers = 0;
        for (int b = 0; b < 256; ++b) {
            SendByte(b);
            if (b % 32 == 31 && ReceiveByte() >= 0) ++answers;  // a read per burst: any answer shows
        }
        EXPECT_EQ(answers, 0) << mode;
    }
    EXPECT_TRUE(ProbeArduino(1));
    EXPECT_EQ(CurrentDeviceKind(), kCompuLab);
}

TEST_F(ArduinoBoard, AnUnpluggedUnoFailsTheNextRead) {
    ASSERT_TRUE(ProbeArduino(1));
    ASSERT_GE(ReadAnalog(1), 0);
    board->Unplug();
    WaitMs(20);
    EXPECT_LT(ReadAnalog(1), 0);
}

}  // namespace
}  // namespace movrant::hw
