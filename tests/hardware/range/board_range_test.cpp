/*
 * Checks the fixed table that gives each device kind its counts per volt, meter scale, meter
 * maximum and count, and chart maximum. It also checks the voltage axis maximum, which depends on
 * which inputs are drawn. Rows are read through BoardRangeFor, which hands back a reference.
 */
#include <gtest/gtest.h>

#include "hardware/boards/board_range.h"

namespace movrant::hw {
namespace {

TEST(BoardRange, EveryKindHasItsRow) {
    const struct {
        DeviceKind kind;
        double countsPerVolt;
        const char* scale;
        int meterMax;
        int meterCount;
        double chartMax;
    } rows[] = {
        {kSimulation, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},   {kCompuLab, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},
        {kSios, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},         {kDl410, 102.0, "0;0,5;1;1,5;2;2,5", 255, 4, 2.5},
        {kRsBox, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},        {kCamface, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},
        {kCompuLabUsb, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},  {kCControl, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},
        {kHygroCard, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},    {kMbad210, 102.3, "0;2;4;6;8;10", 1024, 2, 10.0},
        {kDl410 | kSios, 51.0, "0;1;2;3;4;5", 255, 4, 5.0},  // kinds are compared whole
    };
    // A combined value such as kDl410 | kSios matches no single kind and gets the standard row of
    // 51 counts per volt.
    for (const auto& r : rows) {
        const BoardRange& range = BoardRangeFor(r.kind);
        EXPECT_EQ(range.countsPerVolt, r.countsPerVolt) << r.kind;
        EXPECT_STREQ(range.meterScale, r.scale) << r.kind;
        EXPECT_EQ(range.meterMax, r.meterMax) << r.kind;
        EXPECT_EQ(range.meterCount, r.meterCount) << r.kind;
        EXPECT_EQ(range.chartMax, r.chartMax) << r.kind;
    }
    // The simulation's row is the very object StandardBoardRange returns, not an equal copy.
    EXPECT_EQ(&BoardRangeFor(kSimulation), &StandardBoardRange());
    EXPECT_EQ(StandardBoardRange().countsPerVolt, kStartCountsPerVolt);
}

TEST(BoardRange, OnlyTheMbad210sInputsAAndBGetTenVolts) {
    const struct {
        DeviceKind kind;
        unsigned mask;
        double max;
    } rows[] = {
        {kMbad210, 0b0001, 10.0}, {kMbad210, 0b0010, 10.0}, {kMbad210, 0b0011, 10.0},
        {kMbad210, 0b0100, 5.0},  {kMbad210, 0b1000, 5.0},  {kMbad210, 0b1100, 5.0},
        {kMbad210, 0b1111, 5.0},  {kMbad210, 0b0101, 5.0},  {kMbad210, 0, 5.0},
        {kDl410, 0b0001, 5.0},    {kSimulation, 0b0011, 5.0},
    };
    // Bits 0 and 1 stand for inputs A and B: the 10 V axis needs at least one of them and no other
    // bit, so 0b0101 falls back to 5 V because C is drawn, and an empty mask also gives 5 V.
    for (const auto& r : rows) EXPECT_EQ(VoltAxisMax(r.kind, r.mask), r.max) << r.kind << " " << r.mask;
    EXPECT_EQ(VoltAxisMaxForInput(kMbad210, 1), 10.0);
    EXPECT_EQ(VoltAxisMaxForInput(kMbad210, 2), 10.0);
    EXPECT_EQ(VoltAxisMaxForInput(kMbad210, 3), 5.0);
    EXPECT_EQ(VoltAxisMaxForInput(kMbad210, 4), 5.0);
    // Inputs are numbered 1 to 4; numbers outside that, like 0 and 5, get 5 V.
    EXPECT_EQ(VoltAxisMaxForInput(kMbad210, 0), 5.0);
    EXPECT_EQ(VoltAxisMaxForInput(kMbad210, 5), 5.0);
}

}  // namespace
}  // namespace movrant::hw
