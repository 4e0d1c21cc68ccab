/*
 * Checks the dial items that ScaleDial and DefinitionDial build, and the needle angles, all on a
 * sweep from 45 degrees at the low end to 135 at the high end. A scale string splits at ';' into
 * labels spread evenly over the sweep, with the requested number of minor ticks in each gap. A
 * definition places its marks by position in 0..1 and gives labelled marks long ticks. Small
 * helpers pull the angles or texts of one item kind out of a dial, so each test compares plain
 * lists.
 */
#include "ui/definitions/meter_dial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "definitions/meter_geometry.h"
#include "five_mark_definition.h"

namespace {

using movrant::DialItem;

// Collects the angles of one item kind in dial order. When outer is given, it keeps only ticks
// whose outer end, the larger of from and to, equals outer; this separates long ticks from short
// ones. The default -1 turns that filter off.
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
    // Six labels over 90 degrees give a step of 90 / 5 = 18, so the marks fall at 45, 63, ...,
    // 135. One minor tick halves each step and lands at 54, 72, ..., 126.
    const auto dial = movrant::ScaleDial("0;2;4;6;8;10", 1);
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickLongOuter), {45, 63, 81, 99, 117, 135});
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickShortOuter), {54, 72, 90, 108, 126});
    ExpectAngles(Angles(dial, DialItem::Kind::Label), {45, 63, 81, 99, 117, 135});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"0", "2", "4", "6", "8", "10"}));
    // Every tick, long or short, must have one end at the shared inner radius.
    for (const DialItem& item : dial) {
        if (item.kind != DialItem::Kind::Tick) continue;
        EXPECT_EQ(item.from == movrant::kTickInner || item.to == movrant::kTickInner, true);
    }
}

TEST(MeterDial, MinorTicksFollowTheirMark) {
    // Drawing order: long tick, its label, then the short ticks up to the next mark.
    const auto dial = movrant::ScaleDial("0;1", 2);
    // Two minor ticks split 45..135 into thirds of 30 degrees, at 75 and 105, so the second mark's
    // long tick is item 4.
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
    const auto dial = movrant::ScaleDial("Volt", 0);
    ExpectAngles(Angles(dial, DialItem::Kind::Tick), {45, 135});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"Volt", "Volt"}));
}

TEST(MeterDial, ScaleEndingWithSeparatorHasAnEmptyLastLabel) {
    const auto dial = movrant::ScaleDial("0;5;", 0);
    ExpectAngles(Angles(dial, DialItem::Kind::Tick), {45, 90, 135});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"0", "5", ""}));
}

movrant::SensorDefinition FiveMarks() { return movrant::test::FiveMarkDefinition(); }

TEST(MeterDial, DefinitionMarksAreLongWhenLabelledAndShortWhenNot) {
    const auto dial = movrant::DefinitionDial(FiveMarks());
    // Position p maps to 45 + 90 p: 0.25 gives 67.5 and 0.75 gives 112.5. These are the two marks
    // whose labels are empty.
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickLongOuter), {45, 90, 135});
    ExpectAngles(Angles(dial, DialItem::Kind::Tick, movrant::kTickShortOuter), {67.5, 112.5});
    EXPECT_EQ(Labels(dial), (std::vector<QString>{"0", "", "50", "", "100"}));
}

TEST(MeterDial, DefinitionLabelsAreWindows1252AndMarkCountIsBounded) {
    movrant::SensorDefinition d{};
    d.MarkCount = 1;
    d.MarkLabels[0].Assign("20\xB0");
    EXPECT_EQ(Labels(movrant::DefinitionDial(d)), (std::vector<QString>{QString::fromUtf8("20°")}));
    d.MarkCount = 500;  // a damaged record must not lead past the 50 marks
    // Each mark yields one tick and one label item, even when its label is empty, so the cap shows
    // up as twice kMaxMarks items.
    EXPECT_EQ(movrant::DefinitionDial(d).size(), 2u * movrant::kMaxMarks);
    d.MarkCount = -3;
    EXPECT_TRUE(movrant::DefinitionDial(d).empty());
}

TEST(MeterDial, NeedleAngles) {
    // The scale needle runs at 45 + 90 × value / max, so 510 of 255 gives 45 + 2 × 90 = 225.
    EXPECT_DOUBLE_EQ(movrant::ScaleNeedleAngle(0, 255), 45);
    EXPECT_DOUBLE_EQ(movrant::ScaleNeedleAngle(255, 255), 135);
    EXPECT_DOUBLE_EQ(movrant::ScaleNeedleAngle(510, 255), 225);  // not clamped

    movrant::SensorDefinition d{};
    for (int r = 0; r < movrant::kTableSize; ++r) d.PositionTable[r] = 4 * r;
    // With entry 4 r, reading 125 reads entry 500, which the expected 90 puts halfway along the
    // sweep.
    EXPECT_DOUBLE_EQ(movrant::DefinitionNeedleAngle(d, 125), 90);
    // Beyond the table the needle rests at its ends.
    EXPECT_DOUBLE_EQ(movrant::DefinitionNeedleAngle(d, 1023), 90 * 1.02 + 45);
    EXPECT_DOUBLE_EQ(movrant::DefinitionNeedleAngle(d, -1), 45);
}

}  // namespace
