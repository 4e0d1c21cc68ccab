/*
 * Checks MeterGeometry::For, which derives a meter's side, band top, needle pivot and radius from
 * its width and height, and checks the pixel points it places by angle and radius factor. At moves
 * from the pivot by f × r × cos a to the left and f × r × sin a upward, rounding each offset half
 * to even. So 45 degrees lies up and to the left, 90 straight up, and 135 up and to the right. The
 * dial items and needle angles that these points are drawn from are checked here as well.
 */
#include "five_mark_definition.h"
#include "ui/definitions/meter_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/definitions/meter_dial.h"

namespace {

using movrant::DialItem;
using movrant::MeterGeometry;
using movrant::MeterPoint;

TEST(MeterGeometry, FiguresFollowFromWidthAndHeight) {
    struct Case {
        // Expected whole-pixel figures; in both cases pivotX is half the width rounded down.
        int w, h, side, bandTop, pivotX, pivotY, radius;
    };
    const Case cases[] = {{197, 129, 163, 81, 98, 122, 105},  // the window's meters
                          {190, 145, 167, 83, 95, 125, 108}};  // the constructor's size
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const MeterGeometry g = MeterGeometry::For(c.w, c.h);
        EXPECT_EQ(g.side, c.side);
        EXPECT_EQ(g.bandTop, c.bandTop);
        EXPECT_EQ(g.pivot, (MeterPoint{c.pivotX, c.pivotY}));
        EXPECT_EQ(g.radius, c.radius);
    }
}

TEST(MeterGeometry, PointsOfTheWindowMeter) {
    const MeterGeometry g = MeterGeometry::For(197, 129);
    // Both ends of the sweep sit 74 pixels left and right of pivot x 98 and 74 pixels above pivot
    // y 122, mirror images of each other. The 90 degree point is 105 pixels up, a full radius: 122
    // - 105 = 17.
    EXPECT_EQ(g.At(45, movrant::kTickLongOuter), (MeterPoint{24, 48}));   // needle at 0
    EXPECT_EQ(g.At(135, movrant::kTickLongOuter), (MeterPoint{172, 48})); // needle at Max
    EXPECT_EQ(g.At(90, movrant::kTickLongOuter), (MeterPoint{98, 17}));
    EXPECT_EQ(g.At(45, movrant::kLabelFactor), (MeterPoint{16, 40}));     // first label
    // Caption and value both sit on the pivot's column, x 98.
    EXPECT_EQ(g.CaptionPoint(), (MeterPoint{98, 61}));
    EXPECT_EQ(g.ValuePoint(), (MeterPoint{98, 101}));
}

TEST(MeterGeometry, OffsetsRoundHalvesToEven) {
    // r = 2 on a 4 x 4 meter: S = 4, B = 2, C = 1, pivot (2, 3), r = 2.
    const MeterGeometry g = MeterGeometry::For(4, 4);
    ASSERT_EQ(g.radius, 2);
    // f r cos 0 = 0.25 * 2 = 0.5 rounds to 0; 0.75 * 2 = 1.5 rounds to 2.
    EXPECT_EQ(g.At(0, 0.25).x, 2);
    EXPECT_EQ(g.At(0, 0.75).x, 0);
    // Rounding halves away from zero would turn the first and third cases into 1 and -1.
    EXPECT_EQ(g.At(0, 1.25).x, 0);   // 2.5 rounds to 2
    EXPECT_EQ(g.At(0, 1.75).x, -2);  // 3.5 rounds to 4
}

// Returns the angles of one item kind in dial order. When outer is not negative, it keeps only
// ticks whose larger end equals outer.
std::vector<double> Angles(const std::vector<DialItem>& items, DialItem::Kind kind, double outer = -1) {
    std::vector<double> angles;
    for (const DialItem& item : items)
        if (item.kind == kind && (outer < 0 || std::max(item.from, item.to) == outer))
            angles.push_back(item.angle);
    return angles;
}

std::vector<QString> Labels(const std::vector<DialItem>& items) {
    std::vector<QString> texts;
    for (const DialItem& item : items)
        if (item.kind == DialItem::Kind::Label) texts.push_back(item.text);
    return texts;
}

void ExpectAngles(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << i;
}

TEST(MeterDial, ScaleGivesEvenlySpacedLabelledTicksWithMinorTicksBetween) {
    // Six marks make five gaps of 18 degrees; the one minor tick per gap sits 9 degrees past each
    // mark.
    const auto dial = movrant::ScaleDial("0;2;4;6;8;10", 1);
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickLongOuter), {45, 63, 81, 99, 117, 135});
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickShortOuter), {54, 72, 90, 108, 126});
    ExpectAngles(Angles(dial, DialItem::Kind::Label), {45, 63, 81, 99, 117, 135});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"0", "2", "4", "6", "8", "10"}));
    for (const DialItem& item : dial) {
        if (item.kind != DialItem::Kind::Tick) continue;
        EXPECT_EQ(item.from == movrant::kTickInner || item.to == movrant::kTickInner, true);
    }
}

TEST(MeterDial, MinorTicksFollowTheirMark) {
    // Drawing order: long tick, its label, then the short ticks up to the next mark.
    const auto dial = movrant::ScaleDial("0;1", 2);
    ASSERT_EQ(dial.size(), 6u);
    EXPECT_EQ(dial[0].kind, DialItem::Kind::Tick);
    EXPECT_EQ(dial[1].kind, DialItem::Kind::Label);
    EXPECT_DOUBLE_EQ(dial[2].angle, 75);
    EXPECT_DOUBLE_EQ(dial[3].angle, 105);
    EXPECT_EQ(dial[2].from, movrant::kTickShortOuter);
    EXPECT_EQ(dial[2].to, movrant::kTickInner);
    EXPECT_DOUBLE_EQ(dial[4].angle, 135);
}

TEST(MeterDial, ScaleWithoutSeparatorLabelsBothEndsWithTheWholeText) {
    // A text with no ';' is a single label, used at both ends, 45 and 135.
    const auto dial = movrant::ScaleDial("Volt", 0);
    ExpectAngles(Angles(dial, DialItem::Kind::Tick), {45, 135});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"Volt", "Volt"}));
}

TEST(MeterDial, ScaleEndingWithSeparatorHasAnEmptyLastLabel) {
    // The trailing ';' adds a third, empty label, so three marks put the middle one at 90.
    const auto dial = movrant::ScaleDial("0;5;", 0);
    ExpectAngles(Angles(dial, DialItem::Kind::Tick), {45, 90, 135});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"0", "5", ""}));
}

movrant::SensorDefinition FiveMarks() { return movrant::test::FiveMarkDefinition(); }

TEST(MeterDial, DefinitionMarksAreLongWhenLabelledAndShortWhenNot) {
    const auto dial = movrant::DefinitionDial(FiveMarks());
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickLongOuter), {45, 90, 135});
    // The unlabelled marks at 0.25 and 0.75 become short ticks.
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickShortOuter), {67.5, 112.5});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"0", "", "50", "", "100"}));
}

TEST(MeterDial, DefinitionLabelsAreWindows1252AndMarkCountIsBounded) {
    movrant::SensorDefinition d{};
    d.MarkCount = 1;
    // The byte 0xB0 must be read as Windows-1252 and come out as the degree sign.
    d.MarkLabels[0].Assign("20\xB0");
    EXPECT_EQ(Labels(movrant::DefinitionDial(d)), (std::vector<QString>{QString::fromUtf8("20°")}));
    d.MarkCount = 500;  // a damaged record must not lead past the 50 marks
    EXPECT_EQ(movrant::DefinitionDial(d).size(), 2u * movrant::kMaxMarks);
    d.MarkCount = -3;
    // A negative count yields no items at all.
    EXPECT_TRUE(movrant::DefinitionDial(d).empty());
}

TEST(MeterDial, NeedleAngles) {
    EXPECT_DOUBLE_EQ(movrant::ScaleNeedleAngle(0, 255), 45);
    EXPECT_DOUBLE_EQ(movrant::ScaleNeedleAngle(255, 255), 135);
    EXPECT_DOUBLE_EQ(movrant::ScaleNeedleAngle(510, 255), 225);  // not clamped

    movrant::SensorDefinition d{};
    for (int r = 0; r < movrant::kTableSize; ++r) d.PositionTable[r] = 4 * r;
    EXPECT_DOUBLE_EQ(movrant::DefinitionNeedleAngle(d, 125), 90);
    // Beyond the table the needle rests at its ends.
    EXPECT_DOUBLE_EQ(movrant::DefinitionNeedleAngle(d, 1023), 90 * 1.02 + 45);
    // A reading below the table takes entry 0, which is the sweep's start, 45.
    EXPECT_DOUBLE_EQ(movrant::DefinitionNeedleAngle(d, -1), 45);
}

}  // namespace
