/*
 * Checks how raw analogue readings are converted. When an input has a sensor definition, the
 * reading is clamped to table indexes 0..255 and read from that table; otherwise it is divided by
 * the counts per volt. The expected values show the test definition as index / 10 - 5, and the
 * default scales as 51 counts per volt.
 */
#include <gtest/gtest.h>

#include "recorders/chart_value.h"
#include "test_definition.h"

namespace movrant::rec {
namespace {

// Readings past 255, as from a 10-bit converter, and negative readings are clamped to the ends of
// the table.
TEST(ChartValue, TableIndexNeverLeavesTheTable) {
    const struct {
        std::int32_t raw;
        int index;
    } rows[] = {{0, 0}, {1, 1}, {255, 255}, {256, 255}, {259, 255}, {1023, 255}, {-1, 0}, {-1000, 0}};
    for (const auto& r : rows) EXPECT_EQ(TableIndex(r.raw), r.index) << r.raw;
}

TEST(ChartValue, VoltsWithoutDefinitionPhysicalValueWithOne) {
    const SensorDefinition def = test::TenthsDefinition();
    InputScales scales;
    scales.countsPerVolt = 51.0;
    scales.definitions[1] = &def;  // input B only
    EXPECT_DOUBLE_EQ(ConvertedValue(102, 1, scales), 2.0);
    EXPECT_DOUBLE_EQ(ConvertedValue(102, 2, scales), 102 / 10.0 - 5.0);
    EXPECT_DOUBLE_EQ(ConvertedValue(102, 3, scales), 2.0);
    // A 10-bit reading reads the top of the table, never past it.
    EXPECT_DOUBLE_EQ(ConvertedValue(1023, 2, scales), 255 / 10.0 - 5.0);
    EXPECT_DOUBLE_EQ(ConvertedValue(256, 2, scales), 255 / 10.0 - 5.0);
    scales.countsPerVolt = 102.3;
    EXPECT_DOUBLE_EQ(ConvertedValue(1023, 1, scales), 10.0);
}

// On a definition axis the value is the clamped reading itself; otherwise, or when the input has
// no definition, it is volts. HasDefinition counts inputs from 1, so 0 and 5 are outside the
// range.
TEST(ChartValue, AxisValueIsTheClampedReadingOnlyOnADefinitionAxis) {
    const SensorDefinition def = test::TenthsDefinition();
    InputScales scales;
    scales.definitions[0] = &def;
    EXPECT_DOUBLE_EQ(AxisValue(100, 1, true, scales), 100.0);
    EXPECT_DOUBLE_EQ(AxisValue(300, 1, true, scales), 255.0);  // the chart would wrap 300 to 44
    EXPECT_DOUBLE_EQ(AxisValue(102, 1, false, scales), 2.0);   // two-input choice: volts
    EXPECT_DOUBLE_EQ(AxisValue(102, 2, true, scales), 2.0);    // no definition for B
    EXPECT_FALSE(scales.HasDefinition(0));
    EXPECT_FALSE(scales.HasDefinition(5));
}

}  // namespace
}  // namespace movrant::rec
