// Tick label texts and the decimals rules of linear and logarithmic axes.
#include "chart_model/tick_labels.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace movrant {
namespace {

struct LabelCase {
    double value;
    int width;
    int decimals;
    const char* text;
};

TEST(TickLabels, Formats) {
    const LabelCase cases[] = {
        {0, 3, 0, "  0"},
        {10, 3, 0, " 10"},
        {1000, 3, 0, "1000"},  // wider than the width: not cut
        {0.25, 4, 1, " 0.3"},  // halves away from zero
        {0.75, 4, 1, " 0.8"},
        {-0.25, 4, 1, "-0.3"},
        {0.5, 4, 1, " 0.5"},
        {2.5, 4, 0, "   3"},
        {-2.5, 4, 0, "  -3"},
        {2.675, 4, 2, "2.67"},  // the double lies below 2.675
        {0.30000000000000004, 4, 1, " 0.3"},  // repeated addition of 0.1
        {100, 4, 3, "100.000"},
        {0.01, 4, -1, " 1.0E-0002"},
        {-0.01, 4, -1, "-1.0E-0002"},
        {0.015, 3, -1, " 1.5E-0002"},  // 0.01499999... rounds up at the second digit
        {0.125, 3, -1, " 1.3E-0001"},   // exact half: away from zero
        {9.96, 3, -1, " 1.0E+0001"},    // the carry moves the exponent
        {123456, 3, -1, " 1.2E+0005"},
        {0, 3, -1, " 0.0E+0000"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(FormatTickLabel(c.value, c.width, c.decimals), c.text) << c.value << " w" << c.width << " d" << c.decimals;
}

TEST(TickLabels, NonFiniteValuesGiveText) {
    EXPECT_EQ(FormatTickLabel(std::numeric_limits<double>::infinity(), 4, 1), " INF");
    EXPECT_EQ(FormatTickLabel(std::numeric_limits<double>::quiet_NaN(), 3, -1), "NAN");
}

struct DecimalsCase {
    double min;
    double step;
    int decimals;
};

TEST(TickLabels, LinearAxisDecimals) {
    const DecimalsCase cases[] = {
        {0, 1, 0},         // whole step
        {0, 0.5, 1},       // range from 0: one decimal
        {0, 0.25, 1},
        {100, 2.5, 3},     // log10(100) + 1
        {-50, 2.5, 3},     // |min|: log10(50) = 1.7 rounds to 2
        {5, 0.5, 2},       // log10(5) = 0.7 rounds to 1
        {3, 0.5, 1},       // log10(3) = 0.48 rounds to 0
        {0.01, 0.001, -1}, // exponent form
        {100, 10, 0},      // a whole step wins over the minimum
    };
    for (const DecimalsCase& c : cases) EXPECT_EQ(LinearAxisDecimals(c.min, c.step), c.decimals) << c.min << " " << c.step;
}

TEST(TickLabels, LogAxisDecimals) {
    const DecimalsCase cases[] = {{1, 0, 0}, {200, 0, 0}, {0.5, 0, 0}, {0.05, 0, 1}, {0.01, 0, 2}, {0.001, 0, 3}};
    for (const DecimalsCase& c : cases) EXPECT_EQ(LogAxisDecimals(c.min), c.decimals) << c.min;
}

TEST(TickLabels, AxisLabelsAddDigitsOnlyWhereTextsWouldRepeat) {
    using Texts = std::vector<std::string>;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<double> values;
        int width;
        int decimals;
        Texts texts;
    } cases[] = {
        {"distinct already", {0, 0.5, 1}, 4, 1, {" 0.0", " 0.5", " 1.0"}},
        {"one more decimal", {0, 0.01, 0.02, 0.1}, 4, 1, {"0.00", "0.01", "0.02", "0.10"}},
        {"halves of whole numbers", {1, 1.5, 2}, 3, 0, {"1.0", "1.5", "2.0"}},
        {"equal values may share", {200, 200}, 4, 0, {" 200", " 200"}},
        {"exponent form", {0.01, 0.0101, 0.0102}, 4, -1, {" 1.00E-0002", " 1.01E-0002", " 1.02E-0002"}},
        {"exponent carry", {0.0099999, 0.01}, 4, -1, {" 9.9999E-0003", " 1.0000E-0002"}},
        {"non-finite values end the search", {kInf, -kInf}, 4, 1, {" INF", "-INF"}},
        {"no values", {}, 4, 1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAxisLabels(c.values, c.width, c.decimals), c.texts) << c.name;

    // The search ends at 17 more digits, whatever is left to tell apart.
    EXPECT_EQ(FormatAxisLabels({1e-20, 2e-20}, 3, 0), (Texts{"0.00000000000000000", "0.00000000000000000"}));
}

TEST(TickLabels, InfiniteMinimumKeepsDecimalsBounded) {
    EXPECT_LE(LinearAxisDecimals(-std::numeric_limits<double>::infinity(), 0.5), 1001);
    EXPECT_EQ(FormatTickLabel(1, 4, LinearAxisDecimals(-std::numeric_limits<double>::infinity(), 0.5)).substr(0, 2), "1.");
}

}  // namespace
}  // namespace movrant
