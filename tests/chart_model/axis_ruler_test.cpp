// The rulers of linear and logarithmic axes: which ticks an axis gets, where
// its tick runs end, and the labels that come with them.
#include "chart_model/axis_ruler.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace movrant {
namespace {

using Values = std::vector<double>;
using Texts = std::vector<std::string>;

// Infinity serves both as a maximum and as a step; the cases check that such a ruler still ends,
// with a last tick labelled " INF".
constexpr double kInf = std::numeric_limits<double>::infinity();

// Takes the tick values in order, so each case can compare them one by one against a plain list
// with a floating-point tolerance.
Values ValuesOf(const std::vector<RulerTick>& ticks) {
    Values values;
    for (const RulerTick& tick : ticks) values.push_back(tick.value);
    return values;
}

// Takes the labels in order; they are compared as a whole vector, so count, order and every
// padding space must match.
Texts LabelsOf(const std::vector<RulerTick>& ticks) {
    Texts labels;
    for (const RulerTick& tick : ticks) labels.push_back(tick.label);
    return labels;
}

// Picks one of three ruler calls. The cases show that Y labels are one character wider than X
// labels ("   0" against "  0"), and that md05 leaves out the tick at the maximum.
enum class LinearAxis { X, Y, Y05 };

std::vector<RulerTick> Ruler(LinearAxis axis, double min, double max, double step) {
    switch (axis) {
        case LinearAxis::X: return XLinearRuler(min, max, step);
        case LinearAxis::Y: return YLinearRuler(min, max, step, mdNormal);
        case LinearAxis::Y05: return YLinearRuler(min, max, step, md05);
    }
    // Reached only for a value outside the three enumerators; it makes every path of the function
    // return a ruler.
    return {};
}

TEST(AxisRuler, LinearTicksAndTheirLabels) {
    const struct {
        const char* name;
        LinearAxis axis;
        double min, max, step;
        Values values;
        Texts labels;
    } cases[] = {
        {"X whole steps", LinearAxis::X, 0, 4, 1, {0, 1, 2, 3, 4}, {"  0", "  1", "  2", "  3", "  4"}},
        {"Y is wider", LinearAxis::Y, 0, 4, 1, {0, 1, 2, 3, 4}, {"   0", "   1", "   2", "   3", "   4"}},
        {"Y halves", LinearAxis::Y, 0, 2, 0.5, {0, 0.5, 1, 1.5, 2}, {" 0.0", " 0.5", " 1.0", " 1.5", " 2.0"}},
        {"md05 stops below the maximum", LinearAxis::Y05, 0, 2, 0.5, {0, 0.5, 1, 1.5}, {" 0.0", " 0.5", " 1.0", " 1.5"}},
        {"one percent past the maximum", LinearAxis::X, 0, 3.97, 1, {0, 1, 2, 3, 4}, {"  0", "  1", "  2", "  3", "  4"}},
        {"just beyond one percent", LinearAxis::X, 0, 3.96, 1, {0, 1, 2, 3}, {"  0", "  1", "  2", "  3"}},
        // Repeated addition drifts (0.1 + 0.1 + 0.1 > 0.3); the label does not.
        {"sums of a tenth", LinearAxis::Y, 0, 0.3, 0.1, {0, 0.1, 0.2, 0.30000000000000004},
         {" 0.0", " 0.1", " 0.2", " 0.3"}},
        {"through zero", LinearAxis::Y, -1, 1, 0.5, {-1, -0.5, 0, 0.5, 1}, {"-1.0", "-0.5", " 0.0", " 0.5", " 1.0"}},
        {"decimals from the minimum's decade", LinearAxis::Y, 100, 105, 2.5, {100, 102.5, 105},
         {"100.000", "102.500", "105.000"}},
        {"labels told apart", LinearAxis::X, 0, 0.03, 0.01, {0, 0.01, 0.02, 0.03}, {"0.00", "0.01", "0.02", "0.03"}},
        {"exponent form", LinearAxis::Y, 0.01, 0.012, 0.001, {0.01, 0.011, 0.012},
         {" 1.0E-0002", " 1.1E-0002", " 1.2E-0002"}},
        // A step that no longer advances the value ends the ruler at once.
        {"zero step", LinearAxis::X, 0, 10, 0, {0}, {"  0"}},
        {"step below the resolution", LinearAxis::X, 1e20, 2e20, 1, {1e20}, {"100000000000000000000"}},
        {"infinite step", LinearAxis::Y, 0, kInf, kInf, {0, kInf}, {"   0", " INF"}},
        {"falling range", LinearAxis::X, 5, 1, 1, {}, {}},
    };
    // An ASSERT on a wrong tick count ends the whole test at that row. The element loop below then
    // never reads past the shorter list, and later rows go unchecked.
    for (const auto& c : cases) {
        const std::vector<RulerTick> ticks = Ruler(c.axis, c.min, c.max, c.step);
        const Values values = ValuesOf(ticks);
        ASSERT_EQ(values.size(), c.values.size()) << c.name;
        // EXPECT_DOUBLE_EQ allows four units in the last place. The expected 0.30000000000000004
        // states that the drifted sum, not 0.3, is the tick value.
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_DOUBLE_EQ(values[k], c.values[k]) << c.name << " " << k;
        EXPECT_EQ(LabelsOf(ticks), c.labels) << c.name;
    }
}

// A step of 1e-9 over 0..10 would ask for about 10^10 ticks, so the ruler must stop at kMaxTicks.
// Its last two labels must still differ, so the chosen decimals can tell such steps apart.
TEST(AxisRuler, LinearRulerStopsAtTheTickLimit) {
    const std::vector<RulerTick> ticks = XLinearRuler(0, 10, 1e-9);
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(kMaxTicks));
    EXPECT_NE(ticks[kMaxTicks - 2].label, ticks[kMaxTicks - 1].label);
}

enum class LogAxis { X, Y };

// X decades start at the power of ten nearest the minimum: for 5, log10 5 ≈ 0.7 rounds up to give
// 10. Y decades start at the minimum itself, times ten each time. A decade's lines are its
// multiples by 2 to 10, up to one percent past the maximum, so with max 1000 the last decade gets
// none, as 2000 lies beyond 1010.
TEST(AxisRuler, LogDecadesTheirLinesAndTheEnd) {
    const struct {
        const char* name;
        LogAxis axis;
        double min, max;
        Values decades;
        Texts labels;
        std::string endLabel;
        std::vector<Values> lines;
    } cases[] = {
        {"X powers of ten", LogAxis::X, 1, 1000, {1, 10, 100, 1000}, {"  1", " 10", "100", "1000"}, "1000",
         {{2, 3, 4, 5, 6, 7, 8, 9, 10}, {20, 30, 40, 50, 60, 70, 80, 90, 100},
          {200, 300, 400, 500, 600, 700, 800, 900, 1000}, {}}},
        // X starts at the power of ten nearest the minimum, even below it.
        {"X from the nearest power", LogAxis::X, 2, 30, {1, 10}, {"  1", " 10"}, " 30",
         {{2, 3, 4, 5, 6, 7, 8, 9, 10}, {20, 30}}},
        {"X nearest power above the minimum", LogAxis::X, 5, 50, {10}, {" 10"}, " 50", {{20, 30, 40, 50}}},
        {"Y from the minimum itself", LogAxis::Y, 2, 200, {2, 20}, {"   2", "  20"}, " 200",
         {{4, 6, 8, 10, 12, 14, 16, 18, 20}, {40, 60, 80, 100, 120, 140, 160, 180, 200}}},
        // The lines reach one percent past the maximum and no further.
        {"Y lines up to one percent past", LogAxis::Y, 1, 4.04, {1}, {"   1"}, "   4", {{2, 3, 4}}},
        {"Y decades below one", LogAxis::Y, 0.01, 1, {0.01, 0.1}, {"0.01", "0.10"}, "1.00",
         {{0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1}, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}}},
        // The end is labelled with the decades: "10" twice would hide that it is 10.4.
        {"end told apart from the last decade", LogAxis::X, 1, 10.4, {1, 10}, {"1.0", "10.0"}, "10.4",
         {{2, 3, 4, 5, 6, 7, 8, 9, 10}, {}}},
    };
    for (const auto& c : cases) {
        const LogRuler ruler = c.axis == LogAxis::X ? XLogRuler(c.min, c.max) : YLogRuler(c.min, c.max);
        Values decades;
        Texts labels;
        std::vector<Values> lines;
        for (const RulerDecade& decade : ruler.decades) {
            decades.push_back(decade.tick.value);
            labels.push_back(decade.tick.label);
            lines.push_back(decade.lines);
        }
        ASSERT_EQ(decades.size(), c.decades.size()) << c.name;
        for (std::size_t k = 0; k < decades.size(); ++k) EXPECT_DOUBLE_EQ(decades[k], c.decades[k]) << c.name << " " << k;
        EXPECT_EQ(labels, c.labels) << c.name;
        // The end keeps the maximum exactly as given, hence EXPECT_EQ. Only its label follows the
        // decades' decimals, so 4.04 prints as "   4".
        EXPECT_EQ(ruler.end.value, c.max) << c.name;
        EXPECT_EQ(ruler.end.label, c.endLabel) << c.name;
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Lines are checked per decade with a tolerance of 1e-12 of the expected value. A
            // decade without lines compares only its empty size.
            ASSERT_EQ(lines[k].size(), c.lines[k].size()) << c.name << " decade " << k;
            for (std::size_t j = 0; j < lines[k].size(); ++j)
                EXPECT_NEAR(lines[k][j], c.lines[k][j], 1e-12 * c.lines[k][j]) << c.name << " decade " << k;
        }
    }
}

TEST(AxisRuler, LogRulerToInfinityStopsWhereTheDecadesDo) {
    // 10^0 .. 10^308; 10^309 is no longer a double.
    const LogRuler y = YLogRuler(1, kInf);
    ASSERT_EQ(y.decades.size(), 309u);
    EXPECT_EQ(y.decades.back().tick.value, 1e308);
    // The end keeps its infinite value and is labelled " INF".
    EXPECT_EQ(y.end.label, " INF");
    const LogRuler x = XLogRuler(1, kInf);
    // X reaches the same count, because the power of ten nearest 1 is 1 itself.
    EXPECT_EQ(x.decades.size(), 309u);
}

}  // namespace
}  // namespace movrant
