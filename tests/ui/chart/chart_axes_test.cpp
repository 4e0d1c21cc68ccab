// The axis routines on a recording canvas: label texts, their reference
// points and alignments, grid lines, captions, and the guards around them.
// Chart of 430 x 386: plot from (60, 30), 340 x 306, bottom row 336, right
// column 400.
#include "ui/chart/chart_axes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "chart_model/axis_ruler.h"
#include "recording_canvas.h"
#include "test_definitions.h"

namespace movrant {
namespace {

using chart_test::DrawnSegment;
using chart_test::kTh;
using chart_test::kTw;
using chart_test::MakeDefinition;
using chart_test::RecordingCanvas;
using Texts = std::vector<std::string>;

// The plot occupies x 60 to 400 and y 30 to 336. The header's 340 x 306 follows from these: 60 +
// 340 = 400 and 30 + 306 = 336.
constexpr int kLeft = 60, kTop = 30, kBottom = 336, kRight = 400;

// Each test sets ranges with Map, runs one axis routine or DrawAxes on the recording canvas, and
// then inspects the recorded segments and texts in drawing order. The canvas keeps everything
// drawn until a test replaces it.
class ChartAxes : public ::testing::Test {
protected:
    ChartMapping mapping;
    SensorDefinition defX, defY;
    RecordingCanvas canvas;
    // These are only defaults. Map overwrites both before any drawing, and Scene reads whatever
    // Map last stored.
    TDiaType type = ltXLINYLIN;
    TDiaMode mode = mdNormal;

    // The scene is rebuilt on every call, so a routine sees the current mapping, type, mode and
    // definitions. Tests that assign defX or defY before Map rely on this.
    AxesScene Scene() const { return {mapping, type, mode, "t in Sekunden", "U in Volt", defX, defY}; }

    // Type and mode are stored first because Scene uses them, and AdoptValidRanges checks the
    // ranges against the type. The plot rectangle must be set before ranges are adopted. The
    // ASSERT only ends this helper, so a rejected range fails the test but the caller's checks
    // still run.
    void Map(const ChartRanges& ranges, TDiaType t, TDiaMode m = mdNormal) {
        type = t;
        mode = m;
        SetPlotRect(mapping, 430, 386);
        ASSERT_TRUE(AdoptValidRanges(mapping, ranges, type));
    }
    // The routine is a plain function pointer. Only free functions with the (AxisCanvas&, const
    // AxesScene&) signature can be passed.
    void Draw(void (*routine)(AxisCanvas&, const AxesScene&)) { routine(canvas, Scene()); }
    // The caption is the last text drawn, so dropping it leaves only the labels. A routine that
    // drew no caption would lose its last label here.
    Texts Labels() const {  // every text but the last (the caption)
        Texts all = canvas.TextsOnly();
        if (!all.empty()) all.pop_back();
        return all;
    }
};

// 340 pixels over 10 units gives 34 pixels per unit, so label k sits at 60 + 34k, and k = 10 lands
// on the right edge at 400. Each tick draws its grid line before its label, and the axis line
// comes after all ticks. The caption sits at 60 + 170, the middle of the plot.
TEST_F(ChartAxes, LinearXFromZeroToTen) {
    Map({0, 10, 0, 0, 5, 0}, ltXLINYLIN);
    Draw(DrawXLinAxis);
    EXPECT_EQ(Labels(), (Texts{"  0", "  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9", " 10"}));
    for (int k = 0; k <= 10; ++k) {
        const int px = kLeft + 34 * k;
        EXPECT_EQ(canvas.segments[static_cast<std::size_t>(k)], (DrawnSegment{px, kBottom, px, kTop}));
        EXPECT_EQ(canvas.texts[static_cast<std::size_t>(k)].x, px);
        EXPECT_EQ(canvas.texts[static_cast<std::size_t>(k)].y, kBottom + 4);
        EXPECT_EQ(canvas.texts[static_cast<std::size_t>(k)].align, TextAlign::TopCenter);
    }
    EXPECT_EQ(canvas.segments.back(), (DrawnSegment{kLeft, kBottom, kRight, kBottom}));
    const auto& caption = canvas.texts.back();
    EXPECT_EQ(caption.text, "t in Sekunden");
    EXPECT_EQ(caption.x, kLeft + 170);
    EXPECT_EQ(caption.y, kBottom + 2 * kTh);
    EXPECT_FALSE(caption.turned);
}

// 10 is about 0.5 % past 9.95, inside the 1 % tolerance, so it still gets a label. Its position,
// 60 + 340 * 10 / 9.95 = 401.7, rounds to 402.
TEST_F(ChartAxes, LinearXToleratesOnePercentPastTheMaximum) {
    Map({0, 9.95, 1, 0, 5, 0}, ltXLINYLIN);
    Draw(DrawXLinAxis);
    ASSERT_EQ(Labels().size(), 11u);
    EXPECT_EQ(Labels().back(), " 10");
    EXPECT_EQ(canvas.texts[10].x, 402);  // right of the plot's edge at 400
}

// One table row per range. The name is printed with each failure so the failing row can be found.
struct YLabelCase {
    const char* name;
    ChartRanges ranges;
    Texts labels;
};

// ChartRanges reads Xmin, Xmax, Xdiv, Ymin, Ymax, Ydiv. A Ydiv of 0 yields a tenth of the range as
// the step: 0.5 for 0..5, and 0.25 for 0..2.5, whose labels round halves up (0.25 becomes " 0.3").
// A Ydiv of 1 gives integer labels padded to four characters.
TEST_F(ChartAxes, LinearYLabels) {
    const YLabelCase cases[] = {
        {"0..5", {0, 10, 0, 0, 5, 0},
         {" 0.0", " 0.5", " 1.0", " 1.5", " 2.0", " 2.5", " 3.0", " 3.5", " 4.0", " 4.5", " 5.0"}},
        {"0..2.5, halves up", {0, 10, 0, 0, 2.5, 0},
         {" 0.0", " 0.3", " 0.5", " 0.8", " 1.0", " 1.3", " 1.5", " 1.8", " 2.0", " 2.3", " 2.5"}},
        {"0..8 by 1", {0, 10, 0, 0, 8, 1}, {"   0", "   1", "   2", "   3", "   4", "   5", "   6", "   7", "   8"}},
    };
    for (const YLabelCase& c : cases) {
        // The canvas must be reset for each case, otherwise the segment and text indices would
        // count the previous case's drawing.
        canvas = RecordingCanvas();
        Map(c.ranges, ltXLINYLIN);
        Draw(DrawYLinAxis);
        EXPECT_EQ(Labels(), c.labels) << c.name;
        for (std::size_t k = 0; k + 1 < canvas.texts.size(); ++k) {
            // The expected row comes from YToPixel with the mapping's own YStep, so this checks
            // label placement against the mapping rather than against fixed pixel values.
            const int py = YToPixel(mapping, AxisKind::Lin, defY.PositionTable, c.ranges.Ymin + static_cast<double>(k) * mapping.YStep);
            EXPECT_EQ(canvas.texts[k].x, kLeft - kTw) << c.name;
            EXPECT_EQ(canvas.texts[k].y, py) << c.name;
            EXPECT_EQ(canvas.texts[k].align, TextAlign::RightBaseline) << c.name;
            EXPECT_EQ(canvas.segments[k], (DrawnSegment{kLeft, py, kRight, py})) << c.name;
        }
        EXPECT_EQ(canvas.segments.back(), (DrawnSegment{kLeft, kTop, kLeft, kBottom})) << c.name;
        const auto& caption = canvas.texts.back();
        EXPECT_EQ(caption.text, "U in Volt");
        EXPECT_TRUE(caption.turned);
        EXPECT_EQ(caption.align, TextAlign::BottomCenter);
        EXPECT_EQ(caption.x, kLeft - 2 * kTh);
        // 153 is half of the 306-pixel plot height, so the turned caption is centred vertically.
        EXPECT_EQ(caption.y, kTop + 153);
    }
}

// In md05 the last label, 5.0, is left out and the caption is written across instead of turned.
TEST_F(ChartAxes, LinearYInMode05StopsBelowTheTop) {
    Map({0, 10, 0, 0, 5, 0}, ltXLINYLIN, md05);
    Draw(DrawYLinAxis);  // hands over by the mode
    EXPECT_EQ(Labels(), (Texts{" 0.0", " 0.5", " 1.0", " 1.5", " 2.0", " 2.5", " 3.0", " 3.5", " 4.0", " 4.5"}));
    // The labels' y positions here are compared with the mdNormal layout.
    EXPECT_EQ(canvas.texts[0].y, kBottom - kTh / 2);  // half a line higher than in mdNormal
    ASSERT_EQ(canvas.segments.size(), 12u);           // ten grid lines, axis, top border
    EXPECT_EQ(canvas.segments[10], (DrawnSegment{kLeft, kTop, kLeft, kBottom}));
    EXPECT_EQ(canvas.segments[11], (DrawnSegment{kLeft, kTop, kRight, kTop}));
    const auto& caption = canvas.texts.back();
    EXPECT_EQ(caption.text, "U in Volt");
    EXPECT_FALSE(caption.turned);
    EXPECT_EQ(caption.align, TextAlign::BottomRight);
    EXPECT_EQ(caption.x, kLeft - kTw);
    EXPECT_EQ(caption.y, kTop);
}

// With a minimum of 0.01 and a step of 0.001, labels switch to mantissa and exponent form with a
// four-digit exponent.
TEST_F(ChartAxes, SmallMinimumGivesExponentLabels) {
    Map({0, 10, 0, 0.01, 0.02, 0.001}, ltXLINYLIN);
    Draw(DrawYLinAxis);
    const Texts labels = Labels();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], " 1.0E-0002");
    EXPECT_EQ(labels[1], " 1.1E-0002");
    EXPECT_EQ(labels[2], " 1.2E-0002");
}

// Three decades over 340 pixels is 113.3 pixels each: 60, 173.3 → 173, 286.7 → 287, 400. The fifth
// text repeats the maximum at the right edge.
TEST_F(ChartAxes, LogXDecadesFromOneToThousand) {
    Map({1, 1000, 0, 1, 5, 0}, ltXLOGYLIN);
    Draw(DrawXLogAxis);
    EXPECT_EQ(Labels(), (Texts{"  1", " 10", "100", "1000", "1000"}));
    const int decadeX[] = {60, 173, 287, 400};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(canvas.texts[k].x, decadeX[k]);
        EXPECT_EQ(canvas.texts[k].y, kBottom + kTh / 2);
    }
    EXPECT_EQ(canvas.texts[4].x, kRight);  // the maximum once more,
    EXPECT_EQ(canvas.texts[4].y, kBottom + 8);  // 8 pixels below the plot
    // Lines at 2..10, 20..100, 200..1000 (none at the decade value 1), then the axis.
    ASSERT_EQ(canvas.segments.size(), 28u);
    EXPECT_EQ(canvas.segments[0], (DrawnSegment{94, kBottom, 94, kTop}));   // 2
    EXPECT_EQ(canvas.segments[8], (DrawnSegment{173, kBottom, 173, kTop}));  // 10
    EXPECT_EQ(canvas.segments[26], (DrawnSegment{400, kBottom, 400, kTop}));  // 1000
    EXPECT_EQ(canvas.segments[27], (DrawnSegment{kLeft, kBottom, kRight, kBottom}));
    EXPECT_EQ(canvas.texts.back().text, "t in Sekunden");
}

// Two decades over 306 pixels is 153 each, so 2, 20 and 200 fall on rows 336, 183 and 30. Labels
// sit 4 pixels left of the plot and 4 pixels below their row.
TEST_F(ChartAxes, LogYDecadesStartAtTheMinimum) {
    Map({1, 10, 0, 2, 200, 0}, ltXLINYLOG);
    Draw(DrawYLogAxis);
    EXPECT_EQ(Labels(), (Texts{"   2", "  20", " 200"}));
    EXPECT_EQ(canvas.texts[0].x, kLeft - 4);
    EXPECT_EQ(canvas.texts[0].y, kBottom + 4);
    EXPECT_EQ(canvas.texts[1].y, 183 + 4);
    EXPECT_EQ(canvas.texts[2].y, kTop + 4);  // the final MapYmax label
    // Lines at 4, 6 .. 20 and 40, 60 .. 200, then the axis.
    ASSERT_EQ(canvas.segments.size(), 19u);
    const int py4 = YToPixel(mapping, AxisKind::Log, defY.PositionTable, 4);
    EXPECT_EQ(canvas.segments[0], (DrawnSegment{kLeft, py4, kRight, py4}));
    EXPECT_EQ(canvas.segments[17], (DrawnSegment{kLeft, kTop, kRight, kTop}));  // 200
    EXPECT_EQ(canvas.segments[18], (DrawnSegment{kLeft, kTop, kLeft, kBottom}));
    EXPECT_TRUE(canvas.texts.back().turned);
}

// The marks at fractions 0, 0.25, 0.5, 0.75 and 1 of the 340-pixel width land at 60, 145, 230, 315
// and 400. Every mark gets a grid line, but marks with an empty text get no label, so texts[1] is
// "50".
TEST_F(ChartAxes, DefXDrawsEveryMarkAndOnlyTheLabelledTexts) {
    defX = MakeDefinition("Temperatur", "\xB0" "C", {{0, "0"}, {0.25, ""}, {0.5, "50"}, {0.75, ""}, {1, "100"}});
    Map({0, 1000, 0, 0, 5, 0}, ltXDEFYLIN);
    Draw(DrawXDefAxis);
    const int markX[] = {60, 145, 230, 315, 400};
    ASSERT_EQ(canvas.segments.size(), 7u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(canvas.segments[k], (DrawnSegment{markX[k], kBottom, markX[k], kTop}));
    EXPECT_EQ(canvas.segments[5], (DrawnSegment{kLeft, kBottom, kRight, kBottom}));
    // DEF X axes add a border one pixel inside the right edge of the plot.
    EXPECT_EQ(canvas.segments[6], (DrawnSegment{kRight - 1, kTop, kRight - 1, kBottom}));  // right border
    EXPECT_EQ(Labels(), (Texts{"0", "50", "100"}));
    EXPECT_EQ(canvas.texts[1].x, 230);
    EXPECT_EQ(canvas.texts[1].y, kBottom + 4);
    const auto& caption = canvas.texts.back();
    EXPECT_EQ(caption.text, "Temperatur/\u00B0C");  // Windows-1252 converted
    EXPECT_EQ(caption.align, TextAlign::RightBaseline);
    EXPECT_EQ(caption.x, kRight);
    EXPECT_EQ(caption.y, kBottom + 2 * kTh);
}

// The caption is built from the definition as quantity/unit, and it sits above the plot to the
// left.
TEST_F(ChartAxes, DefYUsesTheDefinitionsCaptionInsteadOfCaptionY) {
    defY = MakeDefinition("Druck", "hPa", {{0, "900"}, {0.25, ""}, {1, "1100"}});
    Map({0, 10, 0, 0, 1000, 0}, ltXLINYDEF);
    Draw(DrawYDefAxis);
    ASSERT_EQ(canvas.segments.size(), 5u);
    EXPECT_EQ(canvas.segments[0], (DrawnSegment{kLeft, kBottom, kRight, kBottom}));
    // Fraction 0.25 of 306 is 76.5, so the row is 259.5, which rounds to even, giving 260.
    EXPECT_EQ(canvas.segments[1], (DrawnSegment{kLeft, 260, kRight, 260}));  // 336 - 76.5, tie to even
    EXPECT_EQ(canvas.segments[2], (DrawnSegment{kLeft, kTop, kRight, kTop}));
    // Index 3, the axis line, is not checked. The mark at fraction 1 and the top border both lie
    // on row 30.
    EXPECT_EQ(canvas.segments[4], (DrawnSegment{kLeft, kTop, kRight, kTop}));  // top border
    EXPECT_EQ(canvas.TextsOnly(), (Texts{"900", "1100", "Druck/hPa"}));
    EXPECT_EQ(canvas.texts[0].x, kLeft - kTw);
    EXPECT_EQ(canvas.texts.back().x, kLeft - kTw);
    EXPECT_EQ(canvas.texts.back().y, kTop - kTh);
    EXPECT_FALSE(canvas.texts.back().turned);
}

// The default definitions have no marks and an empty quantity and unit. Each caption therefore
// reduces to the bare slash, and each axis draws only its axis line and border.
TEST_F(ChartAxes, DefAxesWithoutMarksDrawLinesAndSlashOnly) {
    Map({0, 1000, 0, 0, 1000, 0}, ltXDEFYDEF);
    DrawAxes(canvas, Scene());
    EXPECT_EQ(canvas.TextsOnly(), (Texts{"/", "/"}));
    EXPECT_EQ(canvas.segments.size(), 4u);  // X axis, right border, Y axis, top border
}

// Texts as wide as their characters (7 pixels each, "W" too), so label
// widths count. LIN and DEF labels then end at 53, LOG labels at 56.
class ChartAxesByTextWidth : public ChartAxes {
protected:
    // Canvases created inside the table loops lose this setting, which is why those loops set
    // charWidth again.
    void SetUp() override { canvas.charWidth = kCharWidth; }
    static constexpr int kCharWidth = 7;
    // Right-aligned LIN and DEF labels end one character width left of the plot, at 53. LOG labels
    // end 4 pixels left of it, at 56.
    static constexpr int kLabelEnd = kLeft - kCharWidth;
    static constexpr int kLogLabelEnd = kLeft - 4;
    static constexpr int kGap = 2;
};

// The caption goes the gap of 2 left of the widest label's ink, without counting leading spaces. "
// 5.0" has 3 inked characters, so x = 53 - 21 - 2 = 30. "0.00" has 4, giving 23. "2000" on LOG
// gives 56 - 28 - 2 = 26. Narrow labels such as "   8" or "  20" leave the caption at kLeft - 2 *
// kTh.
TEST_F(ChartAxesByTextWidth, TurnedCaptionKeepsAGapToTheWidestLabel) {
    const struct {
        const char* name;
        TDiaType type;
        ChartRanges ranges;
        int captionX;
    } cases[] = {
        // " 5.0": the ink of three characters, then the gap.
        {"0..5", ltXLINYLIN, {0, 10, 0, 0, 5, 0}, kLabelEnd - 3 * kCharWidth - kGap},
        {"0..0.1", ltXLINYLIN, {0, 10, 0, 0, 0.1, 0}, kLabelEnd - 4 * kCharWidth - kGap},
        // "   8": one character leaves room; the caption stays at two text heights.
        {"0..8 by 1", ltXLINYLIN, {0, 10, 0, 0, 8, 1}, kLeft - 2 * kTh},
        {"log 2..20", ltXLINYLOG, {1, 10, 0, 2, 20, 0}, kLeft - 2 * kTh},
        {"log 2..2000", ltXLINYLOG, {1, 10, 0, 2, 2000, 0}, kLogLabelEnd - 4 * kCharWidth - kGap},
    };
    for (const auto& c : cases) {
        canvas = RecordingCanvas();
        // The new canvas must get the character width again, or labels would measure as in the
        // plain fixture.
        canvas.charWidth = kCharWidth;
        Map(c.ranges, c.type);
        DrawAxes(canvas, Scene());
        const auto& caption = canvas.texts.back();
        EXPECT_EQ(caption.text, "U in Volt") << c.name;
        EXPECT_TRUE(caption.turned) << c.name;
        EXPECT_EQ(caption.align, TextAlign::BottomCenter) << c.name;
        EXPECT_EQ(caption.x, c.captionX) << c.name;
        EXPECT_EQ(caption.y, kTop + 153) << c.name;
    }
}

// Seven-character labels ending at 53 start at 4, leaving no room for a turned caption. The
// caption is then written across, one text height above the plot.
TEST_F(ChartAxesByTextWidth, WithoutRoomLeftOfTheLabelsTheCaptionReadsAcrossAboveThePlot) {
    // "1000000" .. "2000000" reach to 4: a turned caption would be cut off.
    Map({0, 10, 0, 1e6, 2e6, 1e5}, ltXLINYLIN);
    DrawAxes(canvas, Scene());
    const auto& caption = canvas.texts.back();
    EXPECT_EQ(caption.text, "U in Volt");
    EXPECT_FALSE(caption.turned);
    EXPECT_EQ(caption.align, TextAlign::RightBaseline);
    // "U in Volt" is 9 characters, 63 pixels, which is wider than the 53 pixels available. It
    // therefore starts at the gap of 2 and ends right-aligned at 65.
    EXPECT_EQ(caption.x, kGap + 9 * kCharWidth);  // wider than the room left of 53: from the left edge
    EXPECT_EQ(caption.y, kTop - kTh);
    EXPECT_EQ(canvas.align, TextAlign::BottomCenter);  // what the owner finds after a LIN Y axis
}

// A caption above the plot ends right-aligned at 53 when its width fits in 53 pixels. Otherwise it
// starts at x = 2 and ends at 2 plus its width. "Temperatur/V" is 12 characters, 84 pixels, so it
// ends at 86.
TEST_F(ChartAxesByTextWidth, CaptionsAboveThePlotFitOrRunFromTheLeftEdge) {
    const struct {
        const char* name;
        TDiaType type;
        TDiaMode mode;
        const char* quantity;
        const char* expected;
        int x;
    } cases[] = {
        {"DEF fits", ltXLINYDEF, mdNormal, "U", "U/V", kLabelEnd},
        {"DEF just fits", ltXLINYDEF, mdNormal, "Spann", "Spann/V", kLabelEnd},  // 49 of 53
        {"DEF too wide", ltXLINYDEF, mdNormal, "Temperatur", "Temperatur/V", kGap + 12 * kCharWidth},
        {"md05 too wide", ltXLINYLIN, md05, "", "U in Volt", kGap + 9 * kCharWidth},
    };
    for (const auto& c : cases) {
        canvas = RecordingCanvas();
        canvas.charWidth = kCharWidth;
        // For the md05 case the LIN axis uses CaptionY, so the definition's empty quantity does
        // not appear in the expected text.
        defY = MakeDefinition(c.quantity, "V", {{0, "0"}, {1, "5"}});
        Map({0, 10, 0, 0, 5, 0}, c.type, c.mode);
        DrawAxes(canvas, Scene());
        const auto& caption = canvas.texts.back();
        EXPECT_EQ(caption.text, c.expected) << c.name;
        EXPECT_FALSE(caption.turned) << c.name;
        EXPECT_EQ(caption.x, c.x) << c.name;
    }
}

TEST_F(ChartAxes, RepeatingLabelsGetTheDecimalsThatTellThemApart) {
    const YLabelCase cases[] = {
        {"0..0.1", {0, 10, 0, 0, 0.1, 0},
         {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.10"}},
        {"0..0.002 from a step of 0.0005", {0, 10, 0, 0, 0.002, 0.0005}, {"0.0000", "0.0005", "0.0010", "0.0015", "0.0020"}},
        {"0..5 stays as it was", {0, 10, 0, 0, 5, 1.25}, {" 0.0", " 1.3", " 2.5", " 3.8", " 5.0"}},
    };
    for (const YLabelCase& c : cases) {
        canvas = RecordingCanvas();
        Map(c.ranges, ltXLINYLIN);
        Draw(DrawYLinAxis);
        EXPECT_EQ(Labels(), c.labels) << c.name;
    }
    // The X axis follows the same rule.
    canvas = RecordingCanvas();
    // Xdiv 0.05 over 0..1 gives 21 ticks, labelled with two decimals like the Y case.
    Map({0, 1, 0.05, 0, 5, 0}, ltXLINYLIN);
    Draw(DrawXLinAxis);
    const Texts x = Labels();
    ASSERT_EQ(x.size(), 21u);
    EXPECT_EQ(x[1], "0.05");
    EXPECT_EQ(x[2], "0.10");
}

// DrawAxes leaves the canvas set to the alignment of the last Y text drawn. That is BottomCenter
// for a turned LIN or LOG caption, BottomRight for LIN in md05, and RightBaseline for DEF in
// either mode.
TEST_F(ChartAxes, YRoutineLeavesItsAlignmentForTheOwner) {
    struct Case {
        TDiaType type;
        TDiaMode mode;
        TextAlign align;
    };
    const Case cases[] = {{ltXLINYLIN, mdNormal, TextAlign::BottomCenter}, {ltXLINYLIN, md05, TextAlign::BottomRight},
                          {ltXLOGYLOG, mdNormal, TextAlign::BottomCenter}, {ltXDEFYDEF, mdNormal, TextAlign::RightBaseline},
                          {ltXLOGYDEF, md05, TextAlign::RightBaseline}};
    for (const Case& c : cases) {
        canvas = RecordingCanvas();
        Map({1, 1000, 0, 1, 1000, 0}, c.type, c.mode);
        DrawAxes(canvas, Scene());
        EXPECT_EQ(canvas.align, c.align) << c.type << " " << c.mode;
    }
}

TEST_F(ChartAxes, EmptyCaptionDrawsNothing) {
    // An empty text records nothing, and md05 keeps the text unturned.
    DrawTextRotated(canvas, 10, 10, QString(), mdNormal);
    EXPECT_TRUE(canvas.texts.empty());
    DrawTextRotated(canvas, 10, 10, "U", md05);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_FALSE(canvas.texts[0].turned);
}

TEST_F(ChartAxes, GuardKeepsWhatWasDrawnWhenDrawingFails) {
    Map({0, 10, 0, 0, 5, 0}, ltXLINYLIN);
    // The canvas throws when asked for text index 2, the third text. DrawAxes must absorb the
    // exception and keep the first two labels.
    canvas.throwAtText = 2;
    EXPECT_NO_THROW(DrawAxes(canvas, Scene()));
    EXPECT_EQ(canvas.TextsOnly(), (Texts{"  0", "  1"}));
    // The X axis draws a grid line before each label, so the third line exists but its label does
    // not.
    EXPECT_EQ(canvas.segments.size(), 3u);  // the third grid line came before its label
}

// Each upper bound assumes the Y axis 0..5 contributes its 11 labels and caption, 12 texts. The X
// bounds then check that a step too small to advance 1e20, a step capped at kMaxTicks, and
// infinite ranges all end their loops. The lower bound of 2 requires that something, at least the
// captions, is still drawn.
TEST_F(ChartAxes, DegenerateStepsAndRangesEndTheLoops) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        TDiaType type;
        ChartRanges ranges;
        std::size_t maxTexts;
    };
    const Case cases[] = {
        {"step below the resolution", ltXLINYLIN, {1e20, 2e20, 1, 0, 5, 0}, 2 + 12},
        {"step far too fine", ltXLINYLIN, {0, 10, 1e-9, 0, 5, 0}, kMaxTicks + 1 + 12},
        {"infinite linear range", ltXLINYLIN, {0, kInf, 0, 0, kInf, 0}, 3 + 3},
        {"infinite log range", ltXLOGYLOG, {1, kInf, 0, 1, kInf, 0}, 2 * (320 + 2)},
    };
    for (const Case& c : cases) {
        canvas = RecordingCanvas();
        Map(c.ranges, c.type);
        DrawAxes(canvas, Scene());
        EXPECT_LE(canvas.texts.size(), c.maxTexts) << c.name;
        EXPECT_GE(canvas.texts.size(), 2u) << c.name;
    }
}

}  // namespace
}  // namespace movrant
