/*
 * Table-driven checks of ParseWholeNumber, where each case pairs a text with the int32 it must
 * yield, or with nullopt where it must be refused. The accepted forms are an optional sign,
 * leading blanks, decimal digits, and hex digits after $, x or 0x in either case.
 */
#include "ui/program/whole_number.h"

#include <gtest/gtest.h>

#include "test_printing.h"

#include <limits>
#include <optional>
#include <string_view>

namespace movrant::editor {
namespace {

struct NumberCase {
    std::string_view text;
    // nullopt means the text must be refused.
    std::optional<std::int32_t> value;
};

// GoogleTest prints a failing parameter through PrintTo, so a failure shows the case's text
// escaped.
void PrintTo(const NumberCase& c, std::ostream* os) { test::PrintEscaped(c.text, os); }

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, ReadsOrRefuses) {
    EXPECT_EQ(ParseWholeNumber(GetParam().text), GetParam().value) << "text: \"" << GetParam().text << '"';
}

// Eight hex digits fill all 32 bits, so $FFFFFFFF reads as -1. Values beyond 32 bits, such as
// decimal 2147483648 or $100000005, are refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberTest,
    ::testing::Values(
        NumberCase{"15", 15}, NumberCase{"+15", 15}, NumberCase{"-1", -1}, NumberCase{"00", 0}, NumberCase{"007", 7},
        NumberCase{"  42", 42}, NumberCase{"$0F", 15}, NumberCase{"$0f", 15}, NumberCase{"x1A", 26},
        NumberCase{"X1a", 26}, NumberCase{"0x0F", 15}, NumberCase{"0XFF", 255}, NumberCase{"-$10", -16},
        NumberCase{"$FFFFFFFF", -1}, NumberCase{"2147483647", 2147483647},
        NumberCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
        // Nothing may follow, precede (but blanks) or stand in for the digits.
        NumberCase{"", std::nullopt}, NumberCase{" ", std::nullopt}, NumberCase{"-", std::nullopt},
        NumberCase{"$", std::nullopt}, NumberCase{"0x", std::nullopt}, NumberCase{"15 ", std::nullopt},
        NumberCase{"1.5", std::nullopt}, NumberCase{"abc", std::nullopt}, NumberCase{"12a", std::nullopt},
        NumberCase{"$G1", std::nullopt}, NumberCase{"--1", std::nullopt}, NumberCase{"\t1", std::nullopt},
        // Out of range instead of wrapping into a small value.
        NumberCase{"2147483648", std::nullopt}, NumberCase{"4294967297", std::nullopt},
        NumberCase{"$100000005", std::nullopt}));

}  // namespace
}  // namespace movrant::editor
