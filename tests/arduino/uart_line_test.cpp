// The wire between two UARTs: what the emulated Uno hears of bytes the
// program sends at another speed, what the program hears of its answers, the
// converter readings the emulated potentiometers give, the chip's own timing
// in emulated time, and what it keeps of bytes its firmware does not read.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>

#include "avrboard/uno_chip.h"
#include "avrboard/uart_line.h"

namespace movrant::avrboard {
namespace {

// The Uno as the firmware sets it up: 9600 baud in double-speed mode is
// 16 MHz / 8 / 208, a little over 9600.
const LineSetting kUno{16000000.0 / 8 / 208, 8, false, 1};
LineSetting Host(double baud, int stopBits) { return {baud, 8, false, stopBits}; }

TEST(UartLine, SameSpeedCarriesEveryByteUnchanged) {
    for (const LineSetting& sender : {Host(9600, 1), Host(9600, 2), kUno}) {
        std::vector<std::uint8_t> all;
        for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
        const std::vector<ReceivedByte> got = Receive(all, sender, kUno);
        ASSERT_EQ(got.size(), all.size()) << sender.stopBits;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(got[i].value, all[i]) << i;
            EXPECT_FALSE(got[i].framingError) << i;
        }
        // The last byte is ready at its stop bit's middle, 9.5 bit times in.
        EXPECT_NEAR(got.back().doneSeconds - got.back().startSeconds, 9.5 / kUno.baud, 1e-9);
    }
}

// The bytes the search sends at 19200 and 38400 baud (its zeros, its queries
// 1 and 211) arrive at the Uno as noise. None of that noise may be a command
// the firmware answers or takes a parameter for, or a probe before the
// Arduino's could take the Uno.
TEST(UartLine, FasterProbesReachTheUnoAsNoiseThatIsNoCommand) {
    const std::set<int> commands{13, 211, 60, 58, 81, 14};
    for (double baud : {19200.0, 38400.0}) {
        for (int sent : {0, 1, 211}) {
            const std::vector<ReceivedByte> got = Receive({static_cast<std::uint8_t>(sent)}, Host(baud, 2), kUno);
            for (const ReceivedByte& r : got) {
                EXPECT_FALSE(commands.count(r.value)) << baud << " baud, byte " << sent << " -> " << int{r.value};
            }
            EXPECT_FALSE(got.size() == 1 && got[0].value == sent) << baud << " baud, byte " << sent << " came through";
        }
    }
}

TEST(UartLine, AnUnoAnswerReadAtAnotherSpeedIsNotTheAnswer) {
    for (double baud : {19200.0, 38400.0}) {
        for (int answer : {2, 0, 255, 128}) {
            for (const ReceivedByte& r : Receive({static_cast<std::uint8_t>(answer)}, kUno, Host(baud, 2))) {
                EXPECT_TRUE(r.framingError || r.value != answer) << baud << " baud, answer " << answer;
            }
        }
    }
    // 2 read at 19200: the start bit and the low bits stretch over two frames.
    const std::vector<ReceivedByte> two = Receive({2}, kUno, Host(19200, 2));
    ASSERT_FALSE(two.empty());
    EXPECT_TRUE(two[0].framingError);
}

TEST(UartLine, SlowerSenderIsReadAsSeveralFrames) {
    // 0xF0 at 4800 seen at 9600: every sender bit covers two receiver bits.
    const std::vector<ReceivedByte> got = Receive({0xF0}, Host(4800, 1), Host(9600, 1));
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0].value, 0x00);  // start bit and four low data bits: all low
    EXPECT_TRUE(got[0].framingError);
}

TEST(UnoConverter, VoltsGiveTheChipsReading) {
    const struct {
        double volts;
        int reading;
    } rows[] = {{0.0, 0}, {-1.0, 0}, {1.0, 204}, {2.5, 512}, {4.995, 1022}, {5.0, 1023}, {5.5, 1023}};
    for (const auto& row : rows) EXPECT_EQ(ConverterReading(row.volts), row.reading) << row.volts;
}

// simavr scales millivolts by 1023/5000 where the chip scales by 1024/5000;
// the millivolts handed to simavr must give the chip's reading for every code.
TEST(UnoConverter, SimavrGetsMillivoltsThatGiveTheSameReading) {
    for (int tenthMillivolts = 0; tenthMillivolts <= 50000; tenthMillivolts += 7) {
        const double volts = tenthMillivolts / 10000.0;
        const int millivolts = SimavrMillivoltsFor(volts);
        EXPECT_EQ(millivolts * 1023 / 5000, ConverterReading(volts)) << volts;
    }
}

}  // namespace
}  // namespace movrant::avrboard

namespace movrant::avrboard {
namespace {

// The chip itself, run as fast as the computer allows (no pacing, no
// pseudo-terminal): emulated time only, so the figures are exact.
class Chip : public ::testing::Test {
protected:
    Chip() : chip(MOVRANT_UNO_FIRMWARE) {
        while (!chip.Listening() && chip.Now() < 1.0) chip.RunUntil(chip.Now() + 0.001);
        chip.SetWatcher(&watcher);
    }

    UnoChip chip;
    std::vector<int> heard;
    UnoChip::Watcher watcher = [this](bool fromHost, std::uint8_t byte) {
        if (fromHost) heard.push_back(byte);
    };
};

// One question and its answer at 9600 baud take the two frames (ten bit
// times each) and the firmware's moment in between.
TEST_F(Chip, AnswersTheArduinoQuestionAfterTwoFrameTimes) {
    chip.SetHostLine({9600, 8, false, 1});
    const double asked = chip.Now();
    chip.FromHost({13}, {9600, 8, false, 1}, asked);
    chip.RunUntil(asked + 0.01);
    EXPECT_EQ(heard, std::vector<int>{13});
    const double answered = chip.NextOutputSeconds() - asked;
    EXPECT_EQ(chip.ToHostDue(asked + 0.01), std::vector<std::uint8_t>{2});
    EXPECT_GT(answered, 0.0020);
    EXPECT_LT(answered, 0.0021);  // a frame timed with a parity bit it does not have would be 0.1 ms later
}

// Bytes the program sent with pauses may reach the emulator together; on the
// wire they were separate frames, and at 19200 baud each is the same noise.
TEST_F(Chip, BytesArrivingTogetherAreHeardAsSeparateFrames) {
    const LineSetting fast{19200, 8, false, 2};
    chip.SetHostLine(fast);
    const std::vector<ReceivedByte> alone = Receive({0}, fast, chip.Line());
    ASSERT_EQ(alone.size(), 1u);
    chip.FromHost({0, 0, 0}, fast, chip.Now());
    chip.RunUntil(chip.Now() + 0.02);
    EXPECT_EQ(heard, std::vector<int>(3, alone[0].value));
    EXPECT_TRUE(chip.ToHostDue(chip.Now() + 1).empty());
}

// A reset (the port was opened): the bootloader takes what arrives during
// its time, then the sketch starts again with its outputs off and answers.
TEST_F(Chip, AfterAResetTheSketchAnswersOnlyOnceBooted) {
    const LineSetting line{9600, 8, false, 1};
    chip.SetHostLine(line);
    const double start = chip.Now();
    chip.FromHost({81, 0xFF}, line, start);
    chip.RunUntil(start + 0.01);
    ASSERT_TRUE(chip.PinHigh(kOutputPins[0]));

    chip.Reset(1.5);
    const double reset = chip.Now();
    chip.FromHost({13}, line, reset + 0.5);
    chip.RunUntil(reset + 1.49);
    EXPECT_TRUE(chip.ToHostDue(reset + 1.49).empty());
    chip.RunUntil(reset + 1.6);
    EXPECT_FALSE(chip.PinHigh(kOutputPins[0]));
    chip.FromHost({13}, line, chip.Now());
    chip.RunUntil(chip.Now() + 0.01);
    EXPECT_EQ(chip.ToHostDue(chip.Now()), std::vector<std::uint8_t>{2});
}

// A firmware that switches its receiver on and then reads nothing for 200 ms,
// while 100 bytes come in. Once the buffer is full, each byte waits in the
// shift register until the next one's start bit overwrites it, as on the real
// chip (whose buffer holds 2 bytes where simavr's holds 63). The echo shows
// what was kept: a buffer's worth from the start, and the last byte.
TEST(ChipWithBusyFirmware, BytesArrivingWhileTheBufferIsFullAreLostButTheLast) {
    UnoChip chip(MOVRANT_LATE_READER_FIRMWARE);
    while (!chip.Listening() && chip.Now() < 1.0) chip.RunUntil(chip.Now() + 0.001);
    ASSERT_TRUE(chip.Listening());
    const LineSetting line{9600, 8, false, 1};
    chip.SetHostLine(line);
    std::vector<std::uint8_t> sent(100);
    std::iota(sent.begin(), sent.end(), std::uint8_t{1});
    const double start = chip.Now();
    chip.FromHost(sent, line, start);
    chip.RunUntil(start + 0.5);

    const std::vector<std::uint8_t> echoed = chip.ToHostDue(start + 0.5);
    ASSERT_GE(echoed.size(), 2u);
    EXPECT_LT(echoed.size(), sent.size());
    const std::vector<std::uint8_t> buffered(echoed.begin(), echoed.end() - 1);
    EXPECT_EQ(buffered, std::vector<std::uint8_t>(sent.begin(), sent.begin() + static_cast<long>(buffered.size())));
    EXPECT_EQ(echoed.back(), sent.back());
}

}  // namespace
}  // namespace movrant::avrboard
