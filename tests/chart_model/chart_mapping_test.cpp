// Value-to-pixel mapping: the figures of a 430 x 386 chart, DEF tables, LOG
// ranges, validity, and defined pixels for values that have no position.
#include "chart_model/chart_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movrant {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ChartMapping Mapped(const ChartRanges& ranges, TDiaType type, int width = 430, int height = 386) {
    ChartMapping m;
    SetPlotRect(m, width, height);
    EXPECT_TRUE(AdoptValidRanges(m, ranges, type));
    return m;
}

const PositionTable kNoTable{};

struct PixelCase {
    double value;
    int pixel;
};

// A chart grown for a projector keeps its labels clear with margins grown
// alike, to the nearest pixel; at 1 they are the designed ones.
TEST(ChartMapping, MarginsGrowWithTheScale) {
    const struct {
        double scale;
        int left, top, width, height;
    } cases[] = {
        {1.0, 60, 30, 340, 306},      {1.125, 68, 34, 328, 296},  // 67.5 and 33.75 round up
        {1.5, 90, 45, 295, 266},      {2.375, 143, 71, 216, 196},
    };
    for (const auto& c : cases) {
        ChartMapping m;
        SetPlotRect(m, 430, 386, c.scale);
        EXPECT_EQ(m.PlotLeft, c.left) << c.scale;
        EXPECT_EQ(m.PlotTop, c.top) << c.scale;
        EXPECT_EQ(m.PlotWidth, c.width) << c.scale;
        EXPECT_EQ(m.PlotHeight, c.height) << c.scale;
    }
}

TEST(ChartMapping, LinearFiguresOfA430By386Chart) {
    const ChartMapping m = Mapped({0, 10, 0, 0, 5, 0}, ltXLINYLIN);
    EXPECT_EQ(m.PlotLeft, 60);
    EXPECT_EQ(m.PlotTop, 30);
    EXPECT_EQ(m.PlotWidth, 340);
    EXPECT_EQ(m.PlotHeight, 306);
    EXPECT_EQ(m.XStep, 1);
    EXPECT_EQ(m.YStep, 0.5);
    // 12 lies right of the plot and -1 below it: nothing is clamped.
    for (const PixelCase c : {PixelCase{5, 230}, {0, 60}, {10, 400}, {12, 468}})
        EXPECT_EQ(XToPixel(m, AxisKind::Lin, kNoTable, c.value), c.pixel) << c.value;
    for (const PixelCase c : {PixelCase{2.5, 183}, {0, 336}, {5, 30}, {-1, 397}})
        EXPECT_EQ(YToPixel(m, AxisKind::Lin, kNoTable, c.value), c.pixel) << c.value;
}

TEST(ChartMapping, PixelsRoundHalvesToEven) {
    // Width 2 over 0..4: x = 1 lies at half a pixel, x = 3 at one and a half.
    ChartMapping m = Mapped({0, 4, 0, 0, 4, 0}, ltXLINYLIN, 60 + 2 + 30, 30 + 2 + 50);
    EXPECT_EQ(XToPixel(m, AxisKind::Lin, kNoTable, 1), 60);
    EXPECT_EQ(XToPixel(m, AxisKind::Lin, kNoTable, 3), 62);
    EXPECT_EQ(YToPixel(m, AxisKind::Lin, kNoTable, 1), 32);
    EXPECT_EQ(YToPixel(m, AxisKind::Lin, kNoTable, 3), 30);
}

TEST(ChartMapping, DefinitionAxisUsesTheRoundedReadingsLowByte) {
    const ChartMapping m = Mapped({0, 1000, 0, 0, 1000, 0}, ltXDEFYDEF);
    PositionTable table{};
    table[0] = 100;
    table[128] = 500;
    table[130] = 700;
    table[255] = 900;
    for (const PixelCase c : {PixelCase{128, 230},
                              {127.6, 230},   // rounds to 128
                              {128.5, 230},   // tie to even: 128
                              {129.5, 298},   // tie to even: 130
                              {256, 94},      // low byte 0
                              {-1, 366}})     // low byte 255
        EXPECT_EQ(XToPixel(m, AxisKind::Def, table, c.value), c.pixel) << c.value;
    EXPECT_EQ(YToPixel(m, AxisKind::Def, table, 128), 336 - 153);
}

TEST(ChartMapping, DefinitionAxisIgnoresTheValueRange) {
    PositionTable table{};
    table[200] = 250;
    const ChartMapping narrow = Mapped({0, 10, 0, 0, 10, 0}, ltXLINYDEF);
    const ChartMapping wide = Mapped({0, 10, 0, -500, 5000, 0}, ltXLINYDEF);
    EXPECT_EQ(YToPixel(narrow, AxisKind::Def, table, 200), YToPixel(wide, AxisKind::Def, table, 200));
}

TEST(ChartMapping, LogarithmicAxesPlaceDecadesEvenly) {
    const ChartMapping m = Mapped({1, 1000, 0, 2, 200, 0}, ltXLOGYLOG);
    for (const PixelCase c : {PixelCase{1, 60}, {10, 173}, {100, 287}, {1000, 400}, {2000, 434}})
        EXPECT_EQ(XToPixel(m, AxisKind::Log, kNoTable, c.value), c.pixel) << c.value;
    for (const PixelCase c : {PixelCase{2, 336}, {20, 183}, {200, 30}})
        EXPECT_EQ(YToPixel(m, AxisKind::Log, kNoTable, c.value), c.pixel) << c.value;
}

struct ValidityCase {
    const char* name;
    TDiaType type;
    ChartRanges ranges;
    bool valid;
};

TEST(ChartMapping, ValidityRules) {
    const ValidityCase cases[] = {
        {"rising ranges", ltXLINYLIN, {0, 10, 0, 0, 5, 0}, true},
        {"negative ranges", ltXLINYLIN, {-10, -1, 0, -5, -2, 0}, true},
        {"Xmax = Xmin", ltXLINYLIN, {5, 5, 0, 0, 5, 0}, false},
        {"Ymax < Ymin", ltXLINYLIN, {0, 10, 0, 5, 0, 0}, false},
        {"NaN maximum", ltXLINYLIN, {0, kNaN, 0, 0, 5, 0}, false},
        {"LOG Y with linear Xmin 0", ltXLINYLOG, {0, 10, 0, 1, 100, 0}, false},
        {"LOG X with Ymin 0", ltXLOGYLIN, {1, 100, 0, 0, 5, 0}, false},
        {"LOG X and DEF Y need Ymin > 0", ltXLOGYDEF, {1, 100, 0, 0, 1000, 0}, false},
        {"LOG with positive minima", ltXLOGYLOG, {0.1, 100, 0, 2, 200, 0}, true},
        {"DEF axes accept minimum 0", ltXDEFYDEF, {0, 1000, 0, 0, 1000, 0}, true},
        {"DEF Y with LIN X", ltXLINYDEF, {0, 10, 0, 0, 1000, 0}, true},
    };
    for (const ValidityCase& c : cases) {
        ChartMapping m;
        EXPECT_EQ(AdoptValidRanges(m, c.ranges, c.type), c.valid) << c.name;
    }
}

TEST(ChartMapping, StepsAreTheDivisionsOrATenthOfTheRange) {
    ChartMapping m;
    ASSERT_TRUE(AdoptValidRanges(m, {0, 10, 2.5, 0, 5, -1}, ltXLINYLIN));
    EXPECT_EQ(m.XStep, 2.5);
    EXPECT_EQ(m.YStep, 0.5);
}

TEST(ChartMapping, InvalidRangesKeepTheLastValidMapping) {
    ChartMapping m = Mapped({0, 10, 0, 0, 5, 0}, ltXLINYLIN);
    const ChartRanges invalid[] = {{0, -1, 0, 0, 5, 0}, {0, 10, 0, 5, 5, 0}};
    for (const ChartRanges& r : invalid) {
        EXPECT_FALSE(AdoptValidRanges(m, r, ltXLINYLIN));
        EXPECT_EQ(m.MapXmax, 10);
        EXPECT_EQ(m.MapYmax, 5);
        EXPECT_EQ(m.XStep, 1);
        EXPECT_EQ(XToPixel(m, AxisKind::Lin, kNoTable, 5), 230);
        EXPECT_EQ(YToPixel(m, AxisKind::Lin, kNoTable, 2.5), 183);
    }
    // A LOG type refused for Xmin 0 leaves the linear scale in force.
    EXPECT_FALSE(AdoptValidRanges(m, {0, 100, 0, 1, 100, 0}, ltXLINYLOG));
    EXPECT_EQ(XToPixel(m, AxisKind::Lin, kNoTable, 5), 230);
}

// Values without a position must give a pixel, never undefined behaviour.
TEST(ChartMapping, ValuesWithoutAPositionGiveDefinedPixels) {
    const ChartMapping lin = Mapped({0, 10, 0, 0, 5, 0}, ltXLINYLIN);
    const ChartMapping log = Mapped({1, 1000, 0, 2, 200, 0}, ltXLOGYLOG);
    ChartMapping unpainted;  // before the first valid paint: all zero
    SetPlotRect(unpainted, 430, 386);
    ChartMapping staleForLog = lin;  // LIN ranges from 0, now read as LOG

    // NaN sits at the axis start.
    EXPECT_EQ(XToPixel(lin, AxisKind::Lin, kNoTable, kNaN), 60);
    EXPECT_EQ(YToPixel(lin, AxisKind::Lin, kNoTable, kNaN), 336);
    EXPECT_EQ(XToPixel(lin, AxisKind::Def, kNoTable, kNaN), 60);
    // Infinite and huge values end at the reach limit, on their side.
    EXPECT_EQ(XToPixel(lin, AxisKind::Lin, kNoTable, kInf), 60 + kPixelReach);
    EXPECT_EQ(XToPixel(lin, AxisKind::Lin, kNoTable, -1e300), 60 - kPixelReach);
    EXPECT_EQ(YToPixel(lin, AxisKind::Lin, kNoTable, 1e300), 336 - kPixelReach);
    // Zero and negative values lie below every positive value of a LOG axis.
    for (double x : {0.0, -0.0, -5.0, -kInf}) {
        EXPECT_EQ(XToPixel(log, AxisKind::Log, kNoTable, x), 60 - kPixelReach) << x;
        EXPECT_EQ(YToPixel(log, AxisKind::Log, kNoTable, x), 336 + kPixelReach) << x;
    }
    EXPECT_EQ(XToPixel(log, AxisKind::Log, kNoTable, kInf), 60 + kPixelReach);
    // Ranges that give no mapping place every value at the axis start.
    for (double x : {0.0, 5.0, -3.0, kInf}) {
        EXPECT_EQ(XToPixel(unpainted, AxisKind::Lin, kNoTable, x), 60) << x;
        EXPECT_EQ(YToPixel(unpainted, AxisKind::Log, kNoTable, x), 336) << x;
        EXPECT_EQ(XToPixel(staleForLog, AxisKind::Log, kNoTable, x), 60) << x;
    }
    // A table entry far beyond 1000 stays within reach instead of overflowing.
    PositionTable extreme{};
    extreme[7] = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(XToPixel(lin, AxisKind::Def, extreme, 7), 60 + kPixelReach);
    EXPECT_EQ(YToPixel(lin, AxisKind::Def, extreme, 7), 336 - kPixelReach);
    // Readings beyond the int64 range saturate to the table's ends.
    PositionTable ends{};
    ends[255] = 1000;
    EXPECT_EQ(XToPixel(lin, AxisKind::Def, ends, 1e300), 400);
    EXPECT_EQ(XToPixel(lin, AxisKind::Def, ends, -1e300), 60);
}

TEST(ChartMapping, RoundPixelHoldsTheReach) {
    EXPECT_EQ(RoundPixel(kNaN), 0);
    EXPECT_EQ(RoundPixel(2.5), 2);
    EXPECT_EQ(RoundPixel(-3.5), -4);
    EXPECT_EQ(RoundPixel(1e12), kPixelReach);
    EXPECT_EQ(RoundPixel(-kInf), -kPixelReach);
}

}  // namespace
}  // namespace movrant
