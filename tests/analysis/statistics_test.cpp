// Range statistics, the slope at a point and the range itself, against
// numbers worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/series_range.h"
#include "analysis/slope_at.h"
#include "analysis/statistics.h"

namespace movrant::analysis {
namespace {

Series Points(std::vector<double> x, std::vector<double> y) { return Series{std::move(x), std::move(y)}; }

TEST(Statistics, SmallSetWorkedByHand) {
    // mean 3; squares about it 4, 0, 1, 9 → variance 14/3; trapezoids 2 + 2.5 + 4;
    // least squares: Sxy = 7, Sxx = 5.
    const Outcome<RangeStatistics> s = ComputeStatistics(Points({0, 1, 2, 3}, {1, 3, 2, 6}));
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(s->n, 4u);
    EXPECT_EQ(s->min, 1.0);
    EXPECT_EQ(s->max, 6.0);
    EXPECT_DOUBLE_EQ(s->mean, 3.0);
    EXPECT_DOUBLE_EQ(s->stddev, std::sqrt(14.0 / 3.0));
    EXPECT_DOUBLE_EQ(s->area, 8.5);
    ASSERT_TRUE(s->slope.has_value());
    EXPECT_DOUBLE_EQ(*s->slope, 1.4);
}

TEST(Statistics, AreaFollowsTheRecordedOrder) {
    // An X-Y curve out to x = 2 and back encloses nothing under a flat line.
    const Outcome<RangeStatistics> back = ComputeStatistics(Points({0, 2, 0}, {1, 1, 1}));
    ASSERT_TRUE(back.ok());
    EXPECT_DOUBLE_EQ(back->area, 0.0);
    // Below zero counts negative.
    const Outcome<RangeStatistics> below = ComputeStatistics(Points({0, 1, 2}, {-1, -1, -3}));
    ASSERT_TRUE(below.ok());
    EXPECT_DOUBLE_EQ(below->area, -1.0 - 2.0);
}

TEST(Statistics, NoSlopeWhenAllXAreEqualAndRefusedBelowTwoSamples) {
    const Outcome<RangeStatistics> vertical = ComputeStatistics(Points({2, 2, 2}, {1, 2, 4}));
    ASSERT_TRUE(vertical.ok());
    EXPECT_FALSE(vertical->slope.has_value());
    EXPECT_DOUBLE_EQ(vertical->area, 0.0);

    EXPECT_EQ(ComputeStatistics(Series{}).message(), "Im Bereich liegen keine Messwerte.");
    EXPECT_EQ(ComputeStatistics(Points({1}, {1})).message(),
              "Im Bereich liegt nur ein Messwert; die Statistik braucht mindestens 2.");
}

TEST(SeriesRange, BothEndsIncludedOpenEndsReachTheEnd) {
    const Series s = Points({0, 1, 2, 3, 4}, {10, 11, 12, 13, 14});
    const struct {
        XRange range;
        std::vector<double> y;
    } rows[] = {
        {{1.0, 3.0}, {11, 12, 13}},
        {{0.5, 3.5}, {11, 12, 13}},
        {{std::nullopt, 1.0}, {10, 11}},
        {{3.0, std::nullopt}, {13, 14}},
        {{}, {10, 11, 12, 13, 14}},
        {{2.0, 2.0}, {12}},
        {{3.0, 1.0}, {}},
    };
    for (const auto& r : rows) EXPECT_EQ(SelectRange(s, r.range).y, r.y);
}

TEST(SlopeAt, FiveNearestInOrderFewerAtTheEnds) {
    Series parabola;
    for (int x = 0; x <= 10; ++x) parabola.push_back(x, x * x);
    const struct {
        double x0;
        double slope;
    } rows[] = {
        {5.0, 10.0},   // 3..7: symmetric about 5, the derivative
        {5.3, 10.0},   // nearest is still 5
        {4.5, 8.0},    // 4 and 5 equally near: the first, 4 (2..6)
        {0.0, 2.0},    // 0, 1, 2
        {1.0, 3.0},    // 0..3: Sxy 15, Sxx 5
        {10.0, 18.0},  // 8, 9, 10
        {100.0, 18.0}, // beyond the end: the last sample's neighbourhood
    };
    for (const auto& r : rows) {
        const Outcome<double> slope = SlopeAt(parabola, r.x0);
        ASSERT_TRUE(slope.ok()) << r.x0;
        EXPECT_NEAR(*slope, r.slope, 1e-12) << r.x0;
    }
    // Neighbours in the recorded order, not in x: out to x = 2 and back.
    const Outcome<double> loop = SlopeAt(Points({0, 1, 2, 1, 0}, {0, 1, 2, 3, 4}), 2.0);
    ASSERT_TRUE(loop.ok());
    EXPECT_NEAR(*loop, 0.0, 1e-12);

    EXPECT_FALSE(SlopeAt(Points({1}, {1}), 1.0).ok());
    EXPECT_FALSE(SlopeAt(Points({1, 1, 1, 1, 1, 1, 0}, {0, 1, 2, 3, 4, 5, 6}), 1.0).ok());
}

}  // namespace
}  // namespace movrant::analysis
