// The X-Y chart's set-up for each choice of inputs and definitions, chart
// values, and the label texts.
#include "recorders/xy_axes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace movrant::rec {
namespace {

// One expectation for SetUpXyAxes: the two inputs, whether each has a definition, the device, and
// the expected axis kinds, captions and maxima. A definition axis expects no caption.
struct SetupCase {
    const char* name;
    int inputX, inputY;
    bool defX, defY;
    hw::DeviceKind kind;
    XyAxisKind kindX, kindY;
    std::optional<std::string> captionX, captionY;
    double xmax, ymax;
};

// Volt axes run to 5 V except on the MBAD210, where inputs 1 and 2 go to 10 V while 3 and 4 stay
// at 5. In every case here a definition axis runs to 1000 and has no volt caption. "Y only,
// MBAD210" uses input 2 for X, so its volt axis still reaches 10.
TEST(XyAxisSetup, FourCasesWithAndWithoutTheMbad210) {
    using K = XyAxisKind;
    constexpr hw::DeviceKind sim = hw::kSimulation;
    constexpr hw::DeviceKind mbad = hw::kMbad210;
    const SetupCase cases[] = {
        {"neither", 1, 2, false, false, sim, K::Volts, K::Volts, "U1 in Volt", "U2 in Volt", 5, 5},
        {"neither, MBAD210 A/B", 1, 2, false, false, mbad, K::Volts, K::Volts, "U1 in Volt", "U2 in Volt", 10, 10},
        {"neither, MBAD210 C/D", 3, 4, false, false, mbad, K::Volts, K::Volts, "U3 in Volt", "U4 in Volt", 5, 5},
        {"neither, MBAD210 B/D", 2, 4, false, false, mbad, K::Volts, K::Volts, "U2 in Volt", "U4 in Volt", 10, 5},
        {"neither, DL410 keeps 5", 1, 2, false, false, hw::kDl410, K::Volts, K::Volts, "U1 in Volt", "U2 in Volt", 5,
         5},
        {"X only", 3, 2, true, false, sim, K::Definition, K::Volts, std::nullopt, "U2 in Volt", 1000, 5},
        {"X only, MBAD210", 3, 2, true, false, mbad, K::Definition, K::Volts, std::nullopt, "U2 in Volt", 1000, 10},
        {"Y only", 2, 4, false, true, sim, K::Volts, K::Definition, "U2 in Volt", std::nullopt, 5, 1000},
        {"Y only, MBAD210", 2, 1, false, true, mbad, K::Volts, K::Definition, "U2 in Volt", std::nullopt, 10, 1000},
        {"both", 1, 3, true, true, mbad, K::Definition, K::Definition, std::nullopt, std::nullopt, 1000, 1000},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const XyAxisSetup s = SetUpXyAxes(c.inputX, c.inputY, c.defX, c.defY, c.kind);
        EXPECT_EQ(s.kindX, c.kindX);
        EXPECT_EQ(s.kindY, c.kindY);
        EXPECT_EQ(s.captionX, c.captionX);
        EXPECT_EQ(s.captionY, c.captionY);
        EXPECT_EQ(s.xmax, c.xmax);
        EXPECT_EQ(s.ymax, c.ymax);
    }
}

TEST(XyChartValues, VoltsOnAVoltAxisAndTheRawReadingOnADefinitionAxis) {
    SensorDefinition definition;
    XyAxes axes{1, 2, {}};
    axes.scales.countsPerVolt = 102.3;
    axes.scales.definitions[0] = &definition;
    // Input A has the definition, so X keeps the raw 200, while Y on input B is converted to 1023
    // / 102.3 = 10 V.
    EXPECT_EQ(XyChartPointOf(axes, 200, 1023), (XyChartPoint{200.0, 1023 / 102.3}));
    // A 10-bit reading stays within the definition's table.
    EXPECT_EQ(XyChartPointOf(axes, 1023, 0), (XyChartPoint{255.0, 0.0}));
    // With Y also on input A, both axes use A's definition and both carry the raw 17.
    axes.inputY = 1;
    EXPECT_EQ(XyChartPointOf(axes, 17, 17), (XyChartPoint{17.0, 17.0}));
}

TEST(XyLabelText, VoltsOrTheDefinitionsValueWithTheHandedInSeparator) {
    SensorDefinition definition;
    definition.ValueTable[0] = 0.125;
    definition.ValueTable[200] = -1234.5;
    definition.ValueTable[255] = 99.0;
    InputScales scales;
    scales.countsPerVolt = 51.0;
    scales.definitions[2] = &definition;  // input C
    struct Case {
        std::int32_t raw;
        int input;
        char separator;
        const char* text;
    } cases[] = {
        {102, 1, ',', "2,00"},  {102, 1, '.', "2.00"},     {0, 2, ',', "0,00"},
        {0, 3, ',', "0,13"},    {200, 3, ',', "-1234,50"}, {200, 3, '.', "-1234.50"},
        {255, 3, ',', "99,00"}, {1023, 3, ',', "99,00"},  // a 10-bit reading beyond the table reads its last entry
    };
    // Volt texts divide by countsPerVolt, so 102 / 51 = 2,00. Input C goes through the table and
    // is rounded to two decimals, so 0.125 reads 0,13.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XyLabelText(c.raw, c.input, scales, c.separator), c.text);
    }
    scales.countsPerVolt = 102.3;  // MBAD210
    // At 102.3 counts per volt the full reading 1023 reads 10,00.
    EXPECT_EQ(XyLabelText(1023, 1, scales, ','), "10,00");
}

}  // namespace
}  // namespace movrant::rec
