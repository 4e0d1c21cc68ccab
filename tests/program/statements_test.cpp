// Simple statements: outputs, the number register, analogue outputs, the
// control port, "Schreibe", "Neues Blatt" and "SignalTon".
#include <bitset>
#include <set>

#include "program_test_support.h"

namespace movrant::test {
namespace {

// One line run with the register and outputs set beforehand, then the register, outputs and board
// traffic expected afterwards; an empty io list means the line did not touch the board at all.
struct StatementCase {
    const char* line;
    int registerBefore;
    int outputsBefore;
    int registerAfter;
    int outputsAfter;
    std::vector<std::string> io;  // board operations in order
};

// GoogleTest names each case through this, so a failing case shows its line with bytes outside
// printable ASCII written as \xNN.
std::ostream& operator<<(std::ostream& out, const StatementCase& c) { return out << '"' << Escaped(c.line) << '"'; }

class StatementTest : public ProgramTest, public ::testing::WithParamInterface<StatementCase> {};

// Analog index 0 is unused, so channels 1 to 4 read 10, 20, 30 and 40, and the inputs read 37; io
// starts empty in each case, so it holds only what this one line did to the board.
TEST_P(StatementTest, ChangesRegisterOutputsAndBoardAsDescribed) {
    const StatementCase& c = GetParam();
    board.analog = {0, 10, 20, 30, 40};
    board.inputs = 37;
    board.outputs = c.outputsBefore;
    Interp().NumberRegister = c.registerBefore;

    ExecuteLine(c.line);
    EXPECT_EQ(Interp().NumberRegister, c.registerAfter);
    EXPECT_EQ(board.outputs, c.outputsAfter);
    EXPECT_EQ(io, c.io);
}

// Worked values: setting bit 3 gives 8, and clearing it from 255 gives 247; 300 keeps its low
// byte, 300 - 256 = 44; a bit pattern ends at bit 0, so T turns bit 0 of 0x0F off, giving 0x0E,
// and OIOI turns 0xF0 into 0xF5 while X and the high bits stay. The register keeps its low byte
// too: 250 + 10 = 260 gives 4, 250 - 251 = -1 gives 255, and 200 * 200 = 40000 gives 64. An
// operand with no value leaves the outputs alone, yet "Zahl = abc" stores 255.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatementTest,
    ::testing::Values(
        // One output: digit, state letter; the interpreter also takes 0 and 1.
        StatementCase{" Ausgang 3 = I", 0, 0, 0, 8, {"WriteOutputs 8"}},
        StatementCase{" Ausgang 3 = O", 0, 255, 0, 247, {"WriteOutputs 247"}},
        StatementCase{" Ausgang 0 = T", 0, 1, 0, 0, {"WriteOutputs 0"}},
        StatementCase{" \tausgang 5 = 1", 0, 0, 0, 32, {"WriteOutputs 32"}},
        StatementCase{" Ausgang 5 = 0", 0, 32, 0, 0, {"WriteOutputs 0"}},
        StatementCase{" Ausgang 3 = X", 0, 5, 0, 5, {"WriteOutputs 5"}},
        StatementCase{" Ausgang 3 I", 0, 5, 0, 5, {"WriteOutputs 5"}},  // no "=": no state
        StatementCase{" Ausgang", 0, 5, 0, 5, {}},
        StatementCase{" Ausgang 3 =", 0, 5, 0, 5, {}},
        // All outputs.
        StatementCase{" Ausg\xE4nge = 300", 0, 0, 0, 44, {"WriteOutputs 44"}},
        StatementCase{" Ausg\xE4nge = -1", 0, 9, 0, 9, {}},
        StatementCase{" Ausg\xE4nge = abc", 0, 9, 0, 9, {}},
        StatementCase{" Ausg\xE4nge = XXXXXXXT", 0, 0x0F, 0, 0x0E, {"WriteOutputs 14"}},
        StatementCase{" Ausg\xE4nge = OIOI", 0, 0xF0, 0, 0xF5, {"WriteOutputs 245"}},
        StatementCase{" Ausg\xE4nge = $0F", 0, 0, 0, 15, {"WriteOutputs 15"}},
        StatementCase{" Ausg\xE4nge = Zahl", 77, 0, 77, 77, {"WriteOutputs 77"}},
        StatementCase{" Ausg\xE4nge = Eing\xE4nge", 0, 0, 0, 37, {"ReadInputs -> 37", "WriteOutputs 37"}},
        StatementCase{" Ausg\xE4nge = $FFFFFFFF", 0, 9, 0, 9, {}},    // -1: no value
        StatementCase{" Ausg\xE4nge = $100000000", 0, 9, 0, 9, {}},  // beyond 32 bits
        // Number register, kept to its low byte.
        StatementCase{" Zahl + 10", 250, 0, 4, 0, {}},
        StatementCase{" Zahl - 251", 250, 0, 255, 0, {}},
        StatementCase{" Zahl / 2", 7, 0, 3, 0, {}},
        StatementCase{" Zahl / 0", 7, 0, 7, 0, {}},
        StatementCase{" Zahl / Eing\xE4nge", 7, 0, 0, 0, {"ReadInputs -> 37"}},
        StatementCase{" Zahl * Zahl", 200, 0, 64, 0, {}},
        StatementCase{" Zahl * 2147483647", 255, 0, 1, 0, {}},
        StatementCase{" Zahl - -2147483648", 0, 0, 0, 0, {}},
        StatementCase{" Zahl = abc", 9, 0, 255, 0, {}},
        StatementCase{" Zahl = XXXXXXXI", 6, 0, 7, 0, {}},
        StatementCase{" zahl = $0f", 0, 0, 15, 0, {}},
        StatementCase{" Zahl = B-Eingang", 0, 0, 20, 0, {"ReadAnalog 2 -> 20"}},
        StatementCase{" Zahl ? 5", 9, 0, 9, 0, {}},
        StatementCase{" Zahl", 9, 0, 9, 0, {}},
        // Analogue outputs compute on the register and leave it unchanged.
        StatementCase{" A-AUSGANG = 17", 3, 0, 3, 0, {"WriteAnalog 1 17"}},
        StatementCase{" b-ausgang + 5", 3, 0, 3, 0, {"WriteAnalog 2 8"}},
        StatementCase{" A-AUSGANG - 4", 3, 0, 3, 0, {"WriteAnalog 1 255"}},
        StatementCase{" A-AUSGANG / 0", 3, 0, 3, 0, {}},
        // Control port.
        StatementCase{" STEUERPORT = I", 0, 0, 0, 0, {"WriteControlPort 1"}},
        StatementCase{" Steuerport = 0", 0, 0, 0, 0, {"WriteControlPort 0"}},
        StatementCase{" STEUERPORT = X", 0, 0, 0, 0, {}},
        StatementCase{" STEUERPORT", 0, 0, 0, 0, {}},
        // Not a statement: nothing happens.
        StatementCase{" Eingang 3 = I", 4, 5, 4, 5, {}},
        StatementCase{" PROGRAMM", 4, 5, 4, 5, {}},
        StatementCase{"", 4, 5, 4, 5, {}},
        StatementCase{" \x01\x02\x1F", 4, 5, 4, 5, {}}));

// Alternates an out-of-range output number with Zufallswert. The outputs start at 0 each time, so
// exactly one set bit shows that a single output was switched on, and 400 tries are expected to
// reach all eight outputs.
TEST_F(StatementTest, OutputNumberOtherThanADigitZeroToSevenPicksARandomOutput) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        board.outputs = 0;
        ExecuteLine(i % 2 ? " Ausgang 8 = I" : " Ausgang Zufallswert = I");
        ASSERT_EQ(std::bitset<32>(static_cast<unsigned>(board.outputs)).count(), 1u) << board.outputs;
        ASSERT_LT(board.outputs, 256);
        seen.insert(board.outputs);
    }
    EXPECT_EQ(seen.size(), 8u);
}

// 400 draws must all stay within 0..255 and spread over more than 100 distinct values.
TEST_F(StatementTest, RandomValueStaysInOneByte) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        ExecuteLine(" Zahl = Zufallswert");
        seen.insert(Interp().NumberRegister);
        ASSERT_GE(Interp().NumberRegister, 0);
        ASSERT_LE(Interp().NumberRegister, 255);
    }
    EXPECT_GT(seen.size(), 100u);
}

// One "Schreibe" line and the single text it must append to the output window.
struct WriteCase {
    const char* line;
    const char* written;
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c) { return out << '"' << Escaped(c.line) << '"'; }

class WriteTest : public ProgramTest, public ::testing::WithParamInterface<WriteCase> {};

// D reads -1 to show that a negative value is written as it is, and LoopTop -1 means no loop is
// open. The text is upper-cased and value names are replaced wherever they occur, even back to
// back. The one blank after the keyword is dropped, while all others stay.
TEST_P(WriteTest, WritesTheUpperCaseTextWithValueNamesReplaced) {
    board.analog = {0, 10, 20, 30, -1};
    board.inputs = 37;
    Interp().NumberRegister = 7;
    Interp().LoopTop = -1;
    ExecuteLine(GetParam().line);
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0], GetParam().written);
}

// The literal is split after \xDF because the hex escape would otherwise swallow the following e.
// The expected text shows that upper-casing leaves these bytes as they are, and that "Eingang"
// alone is not a value name.
INSTANTIATE_TEST_SUITE_P(
    Lines, WriteTest,
    ::testing::Values(WriteCase{" Schreibe Zahl ist Zahl", "7 IST 7"}, WriteCase{" Schreibe Hallo", "HALLO"},
                      WriteCase{" Schreibe Zeit", "0"}, WriteCase{" Schreibe A-EingangB-Eingang", "1020"},
                      WriteCase{" Schreibe ZahlZahl", "77"}, WriteCase{" Schreibe D-Eingang", "-1"},
                      WriteCase{" Schreibe Eing\xE4nge: Eing\xE4nge", "37: 37"},
                      WriteCase{" Schreibe Eingang C-Eingang", "EINGANG 30"},
                      WriteCase{" Schreibe Durchl\xE4ufe", "0"},  // no loop open
                      WriteCase{" Schreibe Gr\xFC\xDF" "e", "GR\xFC\xDF" "E"}, WriteCase{" Schreibe", ""},
                      WriteCase{" Schreibe  zwei  Blanks ", " ZWEI  BLANKS "}));

// Only the first 100 of the 150 characters are written.
TEST_F(WriteTest, TextIsCutAtOneHundredCharacters) {
    ExecuteLine(" Schreibe " + std::string(150, 'a'));
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0], std::string(100, 'A'));
}

TEST_F(WriteTest, EndInATextDoesNotEndTheRun) {
    SetProgram({"PROGRAMM", " Schreibe Ende.", " Schreibe weiter"});
    EXPECT_EQ(Run(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(output.lines, (std::vector<std::string>{"ENDE.", "WEITER"}));
}

// Each loop stops when its own pass count reaches 2, so the inner loop prints 1 and 2 once for
// each outer pass.
TEST_F(WriteTest, PassCountOfTheInnermostLoop) {
    SetProgram({"PROGRAMM", " Wiederhole", " \tWiederhole", " \t\tSchreibe Durchl\xE4ufe",
                " \tBis Durchl\xE4ufe = 2", " Bis Durchl\xE4ufe = 2"});
    Run();
    EXPECT_EQ(output.lines, (std::vector<std::string>{"1", "2", "1", "2"}));
}

// The clear discards "A", so only "B" remains, and the window and the beeper each count one call.
TEST_F(WriteTest, NewSheetClearsAndSignalToneBeeps) {
    SetProgram({"PROGRAMM", " Schreibe a", " Neues Blatt", " Schreibe b", " SignalTon", "ENDE."});
    Run();
    EXPECT_EQ(output.clears, 1);
    EXPECT_EQ(output.lines, (std::vector<std::string>{"B"}));
    EXPECT_EQ(beeper.beeps, 1);
}

}  // namespace
}  // namespace movrant::test
