// Number texts, value operands and bit patterns.
#include <limits>
#include <optional>

#include "program/number_text.h"
#include "program/operands.h"
#include "program_test_support.h"

namespace movrant::test {
namespace {

// One row; an empty value means the text must be refused.
struct WholeNumberCase {
    const char* text;
    std::optional<std::int32_t> value;
};

// gtest uses this to name a failing row in its output.
std::ostream& operator<<(std::ostream& out, const WholeNumberCase& c) { return out << '"' << Escaped(c.text) << '"'; }

class WholeNumberTest : public ::testing::TestWithParam<WholeNumberCase> {};

TEST_P(WholeNumberTest, ConvertsOrRefuses) { EXPECT_EQ(ParseWholeNumber(GetParam().text), GetParam().value); }

// Blanks may lead but a tab may not, one sign may come first, and hexadecimal starts with "$",
// "x", "X", "0x" or "0X". Anything after the digits is refused. Decimal text must fit in 32 signed
// bits, while hexadecimal may fill all 32 bits and lands as the signed value, so "$FFFFFFFF" is
// -1. Leading zeros do not count toward the width ("$000000001" is 1), but a ninth significant hex
// digit is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumberTest,
    ::testing::Values(WholeNumberCase{"15", 15}, WholeNumberCase{"-15", -15}, WholeNumberCase{"+15", 15},
                      WholeNumberCase{"  7", 7}, WholeNumberCase{"007", 7}, WholeNumberCase{"$0F", 15},
                      WholeNumberCase{"$0f", 15}, WholeNumberCase{"x10", 16}, WholeNumberCase{"X10", 16},
                      WholeNumberCase{"0x10", 16}, WholeNumberCase{"0X1A", 26}, WholeNumberCase{"-$10", -16},
                      WholeNumberCase{"2147483647", 2147483647},
                      WholeNumberCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      WholeNumberCase{"$FFFFFFFF", -1}, WholeNumberCase{"$000000001", 1},
                      WholeNumberCase{"2147483648", std::nullopt}, WholeNumberCase{"-2147483649", std::nullopt},
                      WholeNumberCase{"99999999999999999999", std::nullopt},
                      WholeNumberCase{"$100000000", std::nullopt}, WholeNumberCase{"7 ", std::nullopt},
                      WholeNumberCase{"", std::nullopt}, WholeNumberCase{"-", std::nullopt},
                      WholeNumberCase{"$", std::nullopt}, WholeNumberCase{"0x", std::nullopt},
                      WholeNumberCase{"1.5", std::nullopt}, WholeNumberCase{"\t7", std::nullopt},
                      WholeNumberCase{"$G", std::nullopt}, WholeNumberCase{"--1", std::nullopt},
                      WholeNumberCase{"00", 0}, WholeNumberCase{"X1a", 26}, WholeNumberCase{" ", std::nullopt},
                      WholeNumberCase{"abc", std::nullopt}, WholeNumberCase{"12a", std::nullopt},
                      // Too long for 32 bits, not wrapped into a small value.
                      WholeNumberCase{"4294967297", std::nullopt}, WholeNumberCase{"$100000005", std::nullopt}));

// One row; an empty value means the text must be refused.
struct DecimalCase {
    const char* text;
    std::optional<double> value;
};

std::ostream& operator<<(std::ostream& out, const DecimalCase& c) { return out << '"' << Escaped(c.text) << '"'; }

class DecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTest, ConvertsOrRefuses) { EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().value); }

// Leading blanks are taken but trailing ones are not. Only a dot separates the fraction, and an
// exponent is allowed. "nan", "inf", hexadecimal and a value too large for a double ("1e999") are
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalTest,
                         ::testing::Values(DecimalCase{"2.5", 2.5}, DecimalCase{" 2.5", 2.5}, DecimalCase{"-1", -1.0},
                                           DecimalCase{"+3", 3.0}, DecimalCase{".5", 0.5}, DecimalCase{"5.", 5.0},
                                           DecimalCase{"1e3", 1000.0}, DecimalCase{"1E-3", 0.001},
                                           DecimalCase{"2,5", std::nullopt}, DecimalCase{"", std::nullopt},
                                           DecimalCase{".", std::nullopt}, DecimalCase{"2.5 ", std::nullopt},
                                           DecimalCase{"nan", std::nullopt}, DecimalCase{"inf", std::nullopt},
                                           DecimalCase{"0x10", std::nullopt}, DecimalCase{"1e", std::nullopt},
                                           DecimalCase{"1e999", std::nullopt}, DecimalCase{"--1", std::nullopt}));

// Seconds, the character printed in place of the decimal point, and the expected text.
struct ClockTextCase {
    double seconds;
    char separator;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const ClockTextCase& c) { return out << '"' << c.seconds << '"'; }

class ClockTextTest : public ::testing::TestWithParam<ClockTextCase> {};

TEST_P(ClockTextTest, GeneralFormatWithTheUsersSeparator) {
    EXPECT_EQ(FormatClockValue(GetParam().seconds, GetParam().separator), GetParam().text);
}

// Whole values print without a fraction, and up to 15 significant digits are kept (1/3 gives
// "0.333333333333333"). Very large values switch to exponent form ("1e+20"), and the separator
// replaces the point ("2,5").
INSTANTIATE_TEST_SUITE_P(Values, ClockTextTest,
                         ::testing::Values(ClockTextCase{0.0, ',', "0"}, ClockTextCase{2.5, ',', "2,5"},
                                           ClockTextCase{2.5, '.', "2.5"}, ClockTextCase{12.0, ',', "12"},
                                           ClockTextCase{0.001, ',', "0,001"},
                                           ClockTextCase{4294967.295, ',', "4294967,295"},
                                           ClockTextCase{1.0 / 3.0, '.', "0.333333333333333"},
                                           ClockTextCase{1e20, '.', "1e+20"}));

// One operand; base and applied are only checked when the operand is a pattern.
struct PatternCase {
    const char* operand;
    bool isPattern;
    std::int32_t base;
    std::int32_t applied;
};

std::ostream& operator<<(std::ostream& out, const PatternCase& c) { return out << '"' << Escaped(c.operand) << '"'; }

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, RecognisesAndApplies) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(TryPattern(c.operand), c.isPattern);
    if (c.isPattern) {
        EXPECT_EQ(ApplyPattern(c.operand, c.base), c.applied);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operands, PatternTest,
    ::testing::Values(PatternCase{"OIOI", true, 0xF0, 0xF5}, PatternCase{"XXXXXXXT", true, 0x0F, 0x0E},
                      PatternCase{"I", true, 0, 1}, PatternCase{"IXXXXXXX", true, 0, 0x80},
                      PatternCase{"IIIIIIIIIIIO", true, 0, 0xFE},  // beyond the eighth letter: no effect
                      PatternCase{"", true, 0x1234, 0x34},         // no letters: the low byte of the base
                      PatternCase{"X", true, -1, 0xFF}, PatternCase{"O", true, -1, 0xFE},
                      PatternCase{"OIO ", false, 0, 0}, PatternCase{"oio", false, 0, 0}, PatternCase{"12", false, 0, 0},
                      PatternCase{"OIA", false, 0, 0}));

// One operand, the value it should give, and the hardware calls it should log, in order.
struct ValueCase {
    const char* operand;
    std::int32_t value;
    std::vector<std::string> io;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << '"' << Escaped(c.operand) << '"'; }

class ValueTest : public ProgramTest, public ::testing::WithParamInterface<ValueCase> {};

// The readings are fixed: analog channels 1 to 4 hold 10 to 40, the inputs hold 37 and the number
// register holds 7, so each row's value shows which source was read. io collects the logged
// hardware calls; ZAHL and plain numbers log none.
TEST_P(ValueTest, ReadsEveryNamedSourceAndLetsANumberWin) {
    board.analog = {0, 10, 20, 30, 40};
    board.inputs = 37;
    Interp().NumberRegister = 7;
    EXPECT_EQ(EvaluateValue(GetParam().operand, hardware), GetParam().value);
    EXPECT_EQ(io, GetParam().io);
}

// A text with neither a name nor a number, the empty text included, gives -1. Names are tried in a
// fixed order, not by their place in the text. So "B-EINGANGA-EINGANG" reads channel 1 and then
// channel 2, and ends with 20.
INSTANTIATE_TEST_SUITE_P(
    Operands, ValueTest,
    ::testing::Values(ValueCase{"ZAHL", 7, {}}, ValueCase{"A-EINGANG", 10, {"ReadAnalog 1 -> 10"}},
                      ValueCase{"D-EINGANG", 40, {"ReadAnalog 4 -> 40"}},
                      ValueCase{"EING\xE4NGE", 37, {"ReadInputs -> 37"}}, ValueCase{"12", 12, {}},
                      ValueCase{"$0F", 15, {}}, ValueCase{"0ABC", 0, {}}, ValueCase{"ABC", -1, {}},
                      ValueCase{"", -1, {}}, ValueCase{"ZAHL5", 7, {}},
                      // Every name found is read; the later rule's value stands.
                      ValueCase{"ZAHLA-EINGANG", 10, {"ReadAnalog 1 -> 10"}},
                      ValueCase{"B-EINGANGA-EINGANG", 20, {"ReadAnalog 1 -> 10", "ReadAnalog 2 -> 20"}},
                      ValueCase{"A-EINGANGEING\xE4NGE", 37, {"ReadAnalog 1 -> 10", "ReadInputs -> 37"}},
                      ValueCase{"EINGANG", -1, {}}));

// ZUFALLSWERT is drawn 200 times, and every draw must lie between 0 and 255. TEST_F reuses the
// ValueTest fixture for its hardware without a parameter.
TEST_F(ValueTest, RandomValueIsOneByte) {
    for (int i = 0; i < 200; ++i) {
        const std::int32_t v = EvaluateValue("ZUFALLSWERT", hardware);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 255);
    }
}

}  // namespace
}  // namespace movrant::test
