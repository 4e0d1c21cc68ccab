// The uniform operations against each emulated serial board on a real
// pseudo-terminal: the exact bytes on the wire and the results, then the
// faults a board can show (silence, a lost second byte, garbage, hang-up).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "board_test_support.h"
#include "boardsim/pty_board.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

using boardsim::Board;
using boardsim::Fault;
using boardsim::PtyBoard;
using Bytes = std::vector<int>;

// Each BoardLine names an emulated board, the device kind the code under test is set to, and the
// serial settings appended to COM3. Attach starts a PtyBoard with fixed inputs, analog values and
// control-port reply, maps COM3 to its pseudo-terminal, opens the port and sets Hw().DeviceKind.
// Heard clears what the board received, runs an operation and waits for the expected number of
// bytes. The table test runs each board's rows through Heard and compares the bytes sent and the
// value returned. The remaining tests switch on one fault at a time and check what reads and
// writes return.
struct BoardLine {
    Board board;
    DeviceKind kind;
    const char* settings;
};

constexpr BoardLine kCompuLabLine{Board::CompuLab, kCompuLab, ":19200,N,8,2"};
// A different emulated board driven with the same device kind as kCompuLabLine, but at 9600 baud.
constexpr BoardLine kArduinoLine{Board::Arduino, kCompuLab, ":9600,N,8,1"};
constexpr BoardLine kSiosLine{Board::Sios, kSios, ":19200,N,8,2"};
constexpr BoardLine kCControlLine{Board::CControl, kCControl, ":9600,N,8,2"};
constexpr BoardLine kDl410Line{Board::Dl410, kDl410, ":9600,N,8,2"};
constexpr BoardLine kRsBoxLine{Board::RsBox, kRsBox, ":19200,N,8,2"};
constexpr BoardLine kCamfaceLine{Board::Camface, kCamface, ":19200,N,8,2"};
constexpr BoardLine kMbad210Line{Board::Mbad210, kMbad210, ":38400,N,8,2"};

class BoardOperations : public test::HardwareTest {
protected:
    // Starts `line`'s board with known connectors on COM3 and takes it.
    PtyBoard& Attach(const BoardLine& line) {
        // emplace destroys the board from an earlier Attach first, so one test can attach several
        // boards in turn.
        board_.emplace(line.board);
        board_->ChangeIo([&line](boardsim::BoardIo& io) {
            // kDl410Line gets its own inputs value and kMbad210Line its own analog values; every
            // other board shares the same values, which the table's result column relies on.
            io.inputs = line.board == Board::Dl410 ? 0xA0 : 90;
            io.analog = line.board == Board::Mbad210 ? std::array<int, 4>{1023, 258, 0, 0}
                                                     : std::array<int, 4>{200, 22, 33, 44};
            io.controlPortReply = 1;
        });
        MapPorts({{3, board_->DevicePath()}});
        // OpenComPort must return 1 for COM3 to count as opened.
        EXPECT_EQ(OpenComPort(std::string("COM3") + line.settings), 1);
        Hw().DeviceKind = line.kind;
        return *board_;
    }

    // What the board heard during `operation`, once it has heard `expected` bytes.
    Bytes Heard(const std::function<void()>& operation, std::size_t expected) {
        board_->ClearReceived();
        operation();
        // Waits for `expected` bytes with a limit of 1000; a row expecting no bytes passes if none
        // have arrived by the time Received is read.
        board_->WaitForReceived(expected, 1000);
        return board_->Received();
    }

    std::optional<PtyBoard> board_;
};

struct Row {
    const char* what;
    std::function<int()> operation;  // writes give 0
    Bytes sent;
    int result;
};

// Wraps a void write so it fits a Row, returning 0 as the table's write rows expect.
std::function<int()> Write(std::function<void()> w) {
    return [w = std::move(w)] {
        w();
        return 0;
    };
}

TEST_F(BoardOperations, EachBoardHearsItsOwnCommandBytes) {
    const struct {
        BoardLine line;
        std::vector<Row> rows;
    } boards[] = {
        {kCompuLabLine,
         {{"ReadAnalog(1)", [] { return ReadAnalog(1); }, {60}, 200},
          {"ReadAnalog(3)", [] { return ReadAnalog(3); }, {58}, 22},
          {"ReadInputs", [] { return ReadInputs(); }, {211}, 90},
          {"WriteOutputs(5)", Write([] { WriteOutputs(5); }), {81, 5}, 0},
          {"WriteControlPort(-3)", Write([] { WriteControlPort(-3); }), {14, 0}, 0},
          {"ReadControlPort", [] { return ReadControlPort(); }, {60}, 128},
          {"ReadStartButton", [] { return ReadStartButton(); }, {60}, 128},
          {"WriteAnalog(1, 9)", Write([] { WriteAnalog(1, 9); }), {}, 0}}},
        {kArduinoLine, {{"ReadAnalog(2)", [] { return ReadAnalog(2); }, {58}, 22}}},
        {kSiosLine,
         {{"ReadAnalog(4)", [] { return ReadAnalog(4); }, {51}, 44},
          {"ReadInputs", [] { return ReadInputs(); }, {32}, 90},
          {"WriteOutputs(200)", Write([] { WriteOutputs(200); }), {16, 200}, 0},
          {"WriteAnalog(2, 99)", Write([] { WriteAnalog(2, 99); }), {65, 99}, 0},
          {"WriteControlPort(1)", Write([] { WriteControlPort(1); }), {14, 1}, 0}}},
        {kCControlLine,
         {{"ReadAnalog(1)", [] { return ReadAnalog(1); }, {48}, 200},
          {"WriteAnalog(1, 7)", Write([] { WriteAnalog(1, 7); }), {64, 7}, 0}}},
        {kDl410Line,
         {{"ReadAnalog(3)", [] { return ReadAnalog(3); }, {7, 3}, 33},
          {"ReadInputs", [] { return ReadInputs(); }, {12}, 10},
          {"WriteOutputs(5)", Write([] { WriteOutputs(5); }), {11, 95}, 0},
          {"WriteOutputs(0)", Write([] { WriteOutputs(0); }), {11, 15}, 0},
          {"WriteOutputs(21)", Write([] { WriteOutputs(21); }), {11, 95}, 0},
          {"ReadControlPort", [] { return ReadControlPort(); }, {15}, 1},
          {"ReadStartButton", [] { return ReadStartButton(); }, {13}, 0}}},
        {kRsBoxLine,
         {{"ReadAnalog(1)", [] { return ReadAnalog(1); }, {176, 210, 210, 210}, 200},
          {"ReadAnalog(2)", [] { return ReadAnalog(2); }, {176, 210, 210, 210}, 22},
          {"ReadAnalog(3)", [] { return ReadAnalog(3); }, {}, 0},
          {"ReadInputs", [] { return ReadInputs(); }, {211}, 90},
          {"WriteOutputs(7)", Write([] { WriteOutputs(7); }), {81, 7}, 0}}},
        {kCamfaceLine,
         {{"ReadAnalog(1)", [] { return ReadAnalog(1); }, {48}, 200},
          {"ReadAnalog(4)", [] { return ReadAnalog(4); }, {50}, 22},
          {"ReadInputs", [] { return ReadInputs(); }, {64}, 90},
          {"WriteOutputs(9)", Write([] { WriteOutputs(9); }), {72, 9}, 0},
          {"WriteAnalog(1, 77)", Write([] { WriteAnalog(1, 77); }), {58, 77}, 0},
          {"WriteAnalog(2, 78)", Write([] { WriteAnalog(2, 78); }), {60, 78}, 0},
          {"WriteAnalog(3, 1)", Write([] { WriteAnalog(3, 1); }), {}, 0}}},
        {kMbad210Line,
         {{"ReadAnalog(1)", [] { return ReadAnalog(1); }, {56}, 1023},
          {"ReadAnalog(2)", [] { return ReadAnalog(2); }, {57}, 258},
          {"ReadAnalog(4)", [] { return ReadAnalog(4); }, {}, 0},
          {"ReadInputs", [] { return ReadInputs(); }, {56}, 1023},
          {"WriteOutputs(300)", Write([] { WriteOutputs(300); }), {64, 44}, 0}}},
    };
    // Rows run in order on the same board until the next Attach replaces it, so a row may see
    // state left by earlier rows.
    for (const auto& b : boards) {
        Attach(b.line);
        for (const Row& row : b.rows) {
            // -99 is no row's expected result, so an operation that never assigns shows up.
            int result = -99;
            // The row's byte count tells Heard how many bytes to wait for.
            EXPECT_EQ(Heard([&] { result = row.operation(); }, row.sent.size()), row.sent)
                << boardsim::InfoOf(b.line.board).name << " " << row.what;
            EXPECT_EQ(result, row.result) << boardsim::InfoOf(b.line.board).name << " " << row.what;
        }
    }
}

TEST_F(BoardOperations, TheBoardKeepsWhatTheOutputsWereSetTo) {
    PtyBoard& board = Attach(kDl410Line);
    Heard([] { WriteOutputs(21); }, 2);
    EXPECT_EQ(board.Io().outputs, 95);  // four outputs in the upper half, the lower half set
    EXPECT_EQ(LastOutputs(), 21);       // the caller's value, exactly
}

TEST_F(BoardOperations, AnMbad210ThatLosesItsLowByteFailsTheRead) {
    PtyBoard& board = Attach(kMbad210Line);
    // The board drops the second byte of each two-byte answer.
    board.SetFault(Fault::MissingSecondByte);
    EXPECT_EQ(ReadAnalog(1), -1);  // 3 * 256 - 1 would have passed as a reading
    EXPECT_EQ(ReadInputs(), -1);
}

TEST_F(BoardOperations, ASilentBoardFailsItsReadsExceptWhereTheDl410ReplacesThem) {
    Attach(kSiosLine).SetFault(Fault::Silence);
    EXPECT_EQ(ReadAnalog(1), -1);
    EXPECT_EQ(ReadInputs(), -1);

    // Under silence this board's analog read fails, but its other reads give fixed values instead
    // of -1.
    Attach(kDl410Line).SetFault(Fault::Silence);
    EXPECT_EQ(ReadAnalog(1), -1);
    EXPECT_EQ(ReadInputs(), 0);
    EXPECT_EQ(ReadControlPort(), 0);
    EXPECT_EQ(ReadStartButton(), 2);
}

// The protocols have no framing, so an answer that comes after the time-out
// used to be read as the answer to the next question: the late inputs byte
// came back as input A's reading. A late answer now counts as none.
TEST_F(BoardOperations, ALateAnswerIsNeverTakenForTheNextOne) {
    // With Fault::Late the board answers after the time-out; both reads must fail, and once the
    // fault is cleared each read must get its own answer, so the late bytes were not taken by the
    // next call.
    PtyBoard& board = Attach(kSiosLine);
    board.SetFault(Fault::Late);
    EXPECT_EQ(ReadInputs(), -1);
    EXPECT_EQ(ReadAnalog(1), -1);  // not 90, the inputs
    board.SetFault(Fault::None);
    EXPECT_EQ(ReadAnalog(2), 22);  // not 200, input A
    EXPECT_EQ(ReadAnalog(3), 33);
    EXPECT_EQ(ReadInputs(), 90);
}

TEST_F(BoardOperations, GarbageIsPassedOnAndAHangUpFails) {
    PtyBoard& board = Attach(kCompuLabLine);
    board.SetFault(Fault::Garbage);
    // The altered byte is returned unchecked, here input A's 200 combined with 0xA5 by XOR.
    EXPECT_EQ(ReadAnalog(1), 200 ^ 0xA5);
    board.SetFault(Fault::HangUp);
    // After the hang-up every read gives -1.
    EXPECT_EQ(ReadInputs(), -1);
    EXPECT_EQ(ReadAnalog(1), -1);
    // A write has no result to fail, yet LastOutputs still keeps the caller's value.
    WriteOutputs(3);  // lost without a word
    EXPECT_EQ(LastOutputs(), 3);
}

}  // namespace
}  // namespace movrant::hw
