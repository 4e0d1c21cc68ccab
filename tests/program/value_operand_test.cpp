#include "program/value_operand.h"

#include <gtest/gtest.h>

#include "support/printed_text.h"

#include <string_view>

namespace movrant::editor {
namespace {

struct OperandCase {
    std::string_view text;  // Windows-1252
    bool accepted;
};

void PrintTo(const OperandCase& c, std::ostream* os) { test::PrintEscaped(c.text, os); }

class ValueOperandTest : public ::testing::TestWithParam<OperandCase> {};

TEST_P(ValueOperandTest, AcceptsOnlyOperandsWithAValue) {
    EXPECT_EQ(IsValueOperand(GetParam().text), GetParam().accepted) << "operand: \"" << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueOperandTest,
    ::testing::Values(
        // Numbers: 1 to 255 in any accepted spelling, zero only as "0".
        OperandCase{"15", true}, OperandCase{"$0F", true}, OperandCase{"0x0f", true}, OperandCase{"x0F", true},
        OperandCase{"1", true}, OperandCase{"255", true}, OperandCase{"+7", true}, OperandCase{"0", true},
        OperandCase{"300", false}, OperandCase{"256", false}, OperandCase{"00", false}, OperandCase{"+0", false},
        OperandCase{"$0", false}, OperandCase{"-1", false}, OperandCase{"1.5", false}, OperandCase{"15 ", false},
        // Bit patterns: only O, I, T, X, upper-cased first; the empty text counts.
        OperandCase{"OIXT", true}, OperandCase{"oixt", true}, OperandCase{"", true}, OperandCase{"X", true},
        OperandCase{"OIOA", false}, OperandCase{"O I", false}, OperandCase{"abc", false},
        // Value names, whole text only, ASCII case ignored, umlaut as written.
        OperandCase{"Zahl", true}, OperandCase{"zufallswert", true}, OperandCase{"A-Eingang", true},
        OperandCase{"d-eingang", true}, OperandCase{"Eing\xE4nge", true}, OperandCase{"EING\xE4NGE", true},
        OperandCase{"EING\xC4NGE", false}, OperandCase{"E-Eingang", false}, OperandCase{"Zahl ", false},
        OperandCase{"Zahl+1", false}));

}  // namespace
}  // namespace movrant::editor
