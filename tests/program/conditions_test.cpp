// Splitting conditions into words and evaluating every kind of condition.
#include "program/conditions.h"
#include "program_test_support.h"

namespace movrant::test {
namespace {

// A text and the exactly four words SplitWords must return for it.
struct SplitCase {
    const char* text;
    std::array<std::string_view, 4> words;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << '"' << Escaped(c.text) << '"'; }

class SplitWordsTest : public ::testing::TestWithParam<SplitCase> {};

// Only blanks separate words: missing words come back empty, and words past the fourth are
// dropped, as the tab and "=5" rows show.
TEST_P(SplitWordsTest, FourWordsAtMost) { EXPECT_EQ(SplitWords(GetParam().text), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitWordsTest,
    ::testing::Values(SplitCase{"ZAHL = 5", {"ZAHL", "=", "5", ""}},
                      SplitCase{"  ZAHL   =  5  SEKUNDEN  REST", {"ZAHL", "=", "5", "SEKUNDEN"}},
                      SplitCase{"A B C D E F", {"A", "B", "C", "D"}}, SplitCase{"", {"", "", "", ""}},
                      SplitCase{"TASTENDRUCK", {"TASTENDRUCK", "", "", ""}},
                      SplitCase{"\tZAHL = 5", {"\tZAHL", "=", "5", ""}},  // tabs are not blanks here
                      SplitCase{"ZAHL =5", {"ZAHL", "=5", "", ""}}, SplitCase{"ZAHL = ", {"ZAHL", "=", "", ""}}));

struct ConditionCase {
    const char* condition;
    int numberRegister;
    int inputs;
    bool expected;
};

std::ostream& operator<<(std::ostream& out, const ConditionCase& c) { return out << '"' << Escaped(c.condition) << '"'; }

class ConditionTest : public ProgramTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, Evaluates) {
    const ConditionCase& c = GetParam();
    // The analogue entries at indices 1 to 4 are what A-EINGANG to D-EINGANG read in these rows;
    // index 1 is the "ReadAnalog 1" of the trace test below.
    board.analog = {0, 10, 20, 30, -1};
    board.inputs = c.inputs;
    // A start button value of 128 makes "STARTTASTER = I" true and "= O" false.
    board.startButton = 128;
    board.controlPortIn = 0;
    Interp().NumberRegister = c.numberRegister;
    // No loop open, so DURCHLÄUFE counts as 0.
    Interp().LoopTop = -1;
    EXPECT_EQ(EvaluateCondition(c.condition, context), c.expected);
}

// Eight-character operands are bit patterns, with X ignored: XXXXXXXI matches 7 but not 6. "$05"
// is read as 5. "ABC" has no value and counts as -1, so 0 > -1 holds. In "EINGANG 37" the number
// wraps: 37 mod 32 is 5, and bit 5 is set in 32. Times accept a decimal comma, as in "2,5".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTest,
    ::testing::Values(
        ConditionCase{"ZAHL = 5", 5, 0, true}, ConditionCase{"ZAHL = 5", 4, 0, false},
        ConditionCase{"ZAHL < 10", 9, 0, true}, ConditionCase{"ZAHL > 10", 9, 0, false},
        ConditionCase{"ZAHL ! 5", 5, 0, false}, ConditionCase{"ZAHL", 0, 0, false},
        ConditionCase{"ZAHL = ", 5, 0, true},  // an empty operand is a pattern that changes nothing
        ConditionCase{"ZAHL = XXXXXXXI", 7, 0, true}, ConditionCase{"ZAHL = XXXXXXXI", 6, 0, false},
        ConditionCase{"ZAHL = $05", 5, 0, true}, ConditionCase{"ZAHL > ABC", 0, 0, true},  // no value is -1
        ConditionCase{"ZAHL = EING\xE4NGE", 37, 37, true},
        ConditionCase{"B-EINGANG > A-EINGANG", 0, 0, true}, ConditionCase{"C-EINGANG = 30", 0, 0, true},
        ConditionCase{"D-EINGANG = -1", 0, 0, true},  // a failed read is just a number
        ConditionCase{"E-EINGANG = 0", 0, 0, false},
        ConditionCase{"EING\xE4NGE > 100", 0, 101, true}, ConditionCase{"EING\xE4NGE = IXXXXXXX", 0, 128, true},
        ConditionCase{"EINGANG 0 = I", 0, 1, true}, ConditionCase{"EINGANG 0 = O", 0, 1, false},
        ConditionCase{"EINGANG 5 = 1", 0, 32, true}, ConditionCase{"EINGANG 37 = I", 0, 32, true},  // 37 mod 32
        ConditionCase{"EINGANG X = I", 0, 1, true},  // no digit: input 0
        ConditionCase{"EINGANG 0 = X", 0, 1, false}, ConditionCase{"EINGANG 0", 0, 1, false},
        ConditionCase{"STARTTASTER = I", 0, 0, true}, ConditionCase{"STARTTASTER = O", 0, 0, false},
        ConditionCase{"STEUERPORT = 0", 0, 0, true}, ConditionCase{"STEUERPORT = 1", 0, 0, false},
        ConditionCase{"STEUERPORT I", 0, 0, false}, ConditionCase{"STEUERPORT =", 0, 0, false},
        ConditionCase{"DURCHL\xE4UFE = 0", 0, 0, true},  // no loop open: no passes
        ConditionCase{"DURCHL\xE4UFE > 3", 0, 0, false}, ConditionCase{"ZEIT = 0 SEKUNDEN", 0, 0, true},
        ConditionCase{"ZEIT < 2,5 SEKUNDEN", 0, 0, true}, ConditionCase{"ZEIT < ZWEI SEKUNDEN", 0, 0, false},
        ConditionCase{"UNSINN = 5", 5, 0, false}, ConditionCase{"", 0, 0, false},
        ConditionCase{"TASTENDRUCK", 0, 0, false}));

// For every input byte, testing input 0 must agree with a pattern that checks only the lowest bit.
TEST_F(ConditionTest, BitTestAndPatternAgreeForEveryInputByte) {
    for (int byte = 0; byte < 256; ++byte) {
        board.inputs = byte;
        ASSERT_EQ(EvaluateCondition("EINGANG 0 = I", context), EvaluateCondition("EING\xE4NGE = XXXXXXXI", context))
            << byte;
    }
}

// The trace shows the left side read before the right side.
TEST_F(ConditionTest, AnalogueInputIsReadBeforeTheOperand) {
    board.analog = {0, 10, 20, 0, 0};
    EXPECT_TRUE(EvaluateCondition("A-EINGANG < B-EINGANG", context));
    EXPECT_EQ(io, (std::vector<std::string>{"ReadAnalog 1 -> 10", "ReadAnalog 2 -> 20"}));
}

// One press and release yields true once; the second check finds the key already taken.
TEST_F(ConditionTest, KeyPressCountsOnceAndIsTakenAway) {
    keys.KeyDown('A');
    keys.KeyUp('A');
    EXPECT_TRUE(EvaluateCondition("TASTENDRUCK", context));
    EXPECT_FALSE(EvaluateCondition("TASTENDRUCK", context));
}

// Started at 1000 and read at 6000, the clock shows 5 s, so "= 5" holds and "> 5" does not. At
// 6001 the 5.001 s exceed 5 and 5.0009 but not 5.001. Once stopped, the 5.001 s stay even at
// 90000, and a decimal point is accepted as well.
TEST_F(ConditionTest, ClockConditionsFollowTheRunningClock) {
    clock.Set(1000);
    ExecuteLine(" Uhr Start");
    clock.Set(6000);
    EXPECT_FALSE(EvaluateCondition("ZEIT > 5 SEKUNDEN", context));
    EXPECT_TRUE(EvaluateCondition("ZEIT = 5 SEKUNDEN", context));
    clock.Set(6001);
    EXPECT_TRUE(EvaluateCondition("ZEIT > 5 SEKUNDEN", context));
    EXPECT_TRUE(EvaluateCondition("ZEIT > 5,0009 SEKUNDEN", context));
    EXPECT_FALSE(EvaluateCondition("ZEIT > 5,001 SEKUNDEN", context));
    ExecuteLine(" Uhr Stop");
    clock.Set(90000);
    EXPECT_TRUE(EvaluateCondition("ZEIT = 5.001 SEKUNDEN", context));  // stopped: the value stays
}

}  // namespace
}  // namespace movrant::test
