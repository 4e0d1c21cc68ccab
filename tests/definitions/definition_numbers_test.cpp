/*
 * Checks the three field parsers. Mark positions use a decimal comma and either parse or are
 * refused. Table values fall back to 0 on anything else, and table positions become thousandths
 * with halves rounded to even and values clamped at the 32-bit limits.
 */
#include "definitions/definition_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace movrant {
namespace {

struct MarkCase {
    const char* field;
    std::optional<double> position;
};

TEST(ParseMarkPosition, AcceptsTheDecimalCommaFormOnly) {
    // 1e-400 underflows to 0 and is accepted, while 1e400 overflows and is refused. Leading spaces
    // are allowed, but a tab is not.
    const MarkCase cases[] = {
        {"0,25", 0.25},      {"   0,25      ", 0.25}, {"-1,5E-2", -0.015}, {"+3", 3.0},
        {"5,", 5.0},         {",5", 0.5},            {"1e-400", 0.0},     {"2e+1", 20.0},
        {"1e400", std::nullopt},  // too large for a double
        {"", std::nullopt},  {"   ", std::nullopt},  {"0,5x", std::nullopt}, {"1,2,3", std::nullopt},
        {"0.5", std::nullopt},  // the reader has already turned every "." into ","
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
        {"e5", std::nullopt},  {"-", std::nullopt},   {",", std::nullopt},    {"1 2", std::nullopt},
        {"\t1", std::nullopt},  {"--1", std::nullopt}, {"1e+-2", std::nullopt},
    };
    for (const MarkCase& c : cases) {
        const std::optional<double> got = ParseMarkPosition(c.field);
        // Success or failure must match first; the value is compared only when both sides have
        // one.
        ASSERT_EQ(got.has_value(), c.position.has_value()) << '"' << c.field << '"';
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.position) << '"' << c.field << '"';
        }
    }
}

struct TableCase {
    const char* field;
    double value;
};

TEST(ParseTableValue, ReadsOneNumberAndGivesZeroForAnythingElse) {
    // Anything that is not a single number in point form, optionally followed by spaces, gives 0.0
    // instead of an error.
    const TableCase cases[] = {
        {"1.5", 1.5},   {"  -2.25", -2.25}, {"1e2", 100.0}, {"7.", 7.0}, {".5", 0.5}, {"+4", 4.0},
        {"1.5   ", 1.5},  // a number followed by spaces keeps the number
        {"", 0.0},        {"   ", 0.0},     {"abc", 0.0},   {"3,5", 0.0}, {"1.5 x", 0.0},
        {"1e999", 0.0},   {"-", 0.0},       {"nan", 0.0},   {"1e-999", 0.0},
    };
    for (const TableCase& c : cases) EXPECT_DOUBLE_EQ(ParseTableValue(c.field), c.value) << '"' << c.field << '"';
}

struct PositionCase {
    const char* field;
    std::int32_t thousandths;
};

TEST(ParseTablePosition, RoundsThousandthsHalfToEven) {
    // Halves go to the even neighbour: 0.0015 is 1.5 thousandths and gives 2, 0.0025 is 2.5 and
    // gives 2, and 0.0035 is 3.5 and gives 4. 3e6 is 3e9 thousandths, above the int32 maximum, so
    // it saturates.
    const PositionCase cases[] = {
        {"0.0005", 0},      {"0.0025", 2},    {"0.0015", 2},   {"-0.0005", 0},  {"-0.0015", -2},
        {"2.5e-3", 2},      {"0.0035", 4},    {"0.0006", 1},   {"1", 1000},     {"-1.5E0", -1500},
        // Ties in the written decimal, which 1000 x the double would miss.
        {"0.5015", 502},    {"0.5075", 508},
        {"3e6", std::numeric_limits<std::int32_t>::max()},  // beyond 32 bits: saturates
        {"-3e6", std::numeric_limits<std::int32_t>::min()},
        {"abc", 0},         {"", 0},          {"1e999", 0},
    };
    for (const PositionCase& c : cases) EXPECT_EQ(ParseTablePosition(c.field), c.thousandths) << '"' << c.field << '"';
}

}  // namespace
}  // namespace movrant
