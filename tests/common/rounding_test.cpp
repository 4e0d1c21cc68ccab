/*
 * These tests check three rounding rules. RoundHalfEven and RoundHalfEven32 round ties to the even
 * integer and saturate at the type's limits, with NaN becoming 0. Truncate cuts toward zero.
 * FormatFixed writes text with ties rounded away from zero on the exact binary value and no
 * negative zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/rounding.h"

namespace movrant {
namespace {

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const struct {
        double in;
        std::int64_t out;
    } rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {-2.5, -2}};
    // Ties go to the even neighbour: 2.5 gives 2 and -2.5 gives -2, while 2.4999 and 2.5001 are
    // not ties.
    for (const auto& r : rows) EXPECT_EQ(RoundHalfEven(r.in), r.out) << r.in;
}

TEST(RoundHalfEven, NonFiniteAndHugeValuesAreDefined) {
    // NaN maps to 0, and values beyond the range clamp to the int64 limits instead of overflowing.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundHalfEven(-INFINITY), std::numeric_limits<std::int64_t>::min());
    // The 32-bit variant clamps to the int32 limits in the same way.
    EXPECT_EQ(RoundHalfEven32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundHalfEven32(-1e12), std::numeric_limits<std::int32_t>::min());
    // Truncate rounds toward zero, so -2.9 gives -2.
    EXPECT_EQ(Truncate(-2.9), -2);
    EXPECT_EQ(Truncate(std::nan("")), 0);
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheDecimalExpansion) {
    const struct {
        double value;
        int decimals;
        char sep;
        const char* text;
    } rows[] = {
        {0.125, 2, '.', "0.13"},    // exact tie in binary: away from zero
        {-0.125, 2, '.', "-0.13"},
        {2.675, 2, '.', "2.67"},    // 2.67499999... in binary
        {0.5, 0, '.', "1"},
        {1.5, 0, '.', "2"},
        {2.5, 0, ',', "3"},
        {9.995, 2, ',', "9,99"},    // 9.99499999...
        {9.9951, 2, ',', "10,00"},
        {-0.001, 1, '.', "0.0"},    // no negative zero in text
        {1234.5678, 3, ',', "1234,568"},
        {0.0, 1, '.', "0.0"},
    };
    // FormatFixed differs from RoundHalfEven. 2.5 with no decimals gives "3", but
    // RoundHalfEven(2.5) is 2, and 2.675 gives "2.67" because its stored value lies below the tie.
    for (const auto& r : rows) EXPECT_EQ(FormatFixed(r.value, r.decimals, r.sep), r.text) << r.value;
}

}  // namespace
}  // namespace movrant
