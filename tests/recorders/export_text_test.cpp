/*
 * Checks the text export of recorded samples: numbers with two decimals and the separator handed
 * in, and tab-separated columns that start with the time in seconds. Every line ends in CR LF.
 * Single-input columns use the input's sensor definition when one is set, pair and four-input
 * choices always give volts, and an XY line converts each axis by its own input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "recorders/export_text.h"
#include "test_definition.h"

namespace movrant::rec {
namespace {

// Halves go away from zero, so 0.125 gives 0.13 and -0.125 gives -0.13. But 2.675 as a double lies
// just below the half and gives 2.67, and -0.004 rounds to zero and is written without a sign.
TEST(ExportNumber, TwoDecimalsHalvesAwayFromZeroSeparatorHandedIn) {
    const struct {
        double value;
        char sep;
        const char* text;
    } rows[] = {
        {0.125, ',', "0,13"},      {1234.5, ',', "1234,50"}, {12.5, ',', "12,50"},  {-0.125, ',', "-0,13"},
        {0.125, '.', "0.13"},      {2.675, ',', "2,67"},     {0.0, ',', "0,00"},    {1e6, ',', "1000000,00"},
        {-0.004, ',', "0,00"},     {5.0 / 51.0, ',', "0,10"},
    };
    for (const auto& r : rows) EXPECT_EQ(ExportNumber(r.value, r.sep), r.text) << r.value;
}

TEST(ExportText, ThePartsExamples) {
    InputScales scales;
    scales.countsPerVolt = 51.0;
    const YtSample yt{102, 51, 0, 0, 1500};
    EXPECT_EQ(YtExportLine(yt, YtChannel::AB, scales, ','), "1,50\t2,00\t1,00\r\n");
    const BitSample bit{5, 250};
    EXPECT_EQ(BitExportLine(bit, ','), "0,25\t5\r\n");
}

// With the definition, the single inputs read 102 as 5.2, 51 as 0.1, 153 as 10.3 and 204 as 15.4.
TEST(ExportText, YtColumnsForEveryChoiceWithAndWithoutDefinitions) {
    const SensorDefinition def = test::TenthsDefinition();
    // Raw 102 -> 2 V at 51 counts per volt; with the definition 102/10 - 5 = 5.2.
    const YtSample s{102, 51, 153, 204, 20};
    InputScales plain;
    InputScales withDefs;
    withDefs.definitions = {&def, &def, &def, &def};
    const struct {
        YtChannel channel;
        const char* plainLine;
        const char* defLine;
    } rows[] = {
        {YtChannel::A, "0,02\t2,00\r\n", "0,02\t5,20\r\n"},
        {YtChannel::B, "0,02\t1,00\r\n", "0,02\t0,10\r\n"},
        {YtChannel::AB, "0,02\t2,00\t1,00\r\n", "0,02\t2,00\t1,00\r\n"},  // two inputs: always volts
        {YtChannel::C, "0,02\t3,00\r\n", "0,02\t10,30\r\n"},
        {YtChannel::D, "0,02\t4,00\r\n", "0,02\t15,40\r\n"},
        {YtChannel::CD, "0,02\t3,00\t4,00\r\n", "0,02\t3,00\t4,00\r\n"},
        {YtChannel::ABCD, "0,02\t2,00\t1,00\t3,00\t4,00\r\n", "0,02\t2,00\t1,00\t3,00\t4,00\r\n"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(YtExportLine(s, r.channel, plain, ','), r.plainLine) << YtChannelText(r.channel);
        EXPECT_EQ(YtExportLine(s, r.channel, withDefs, ','), r.defLine) << YtChannelText(r.channel);
    }
}

// Through the definition, 1023 reads table entry 255, 255 / 10 - 5 = 20.5; B has no definition, so
// it gives 1023 / 102.3 = 10 V.
TEST(ExportText, TenBitReadingsReadTheTopOfTheTable) {
    const SensorDefinition def = test::TenthsDefinition();
    InputScales scales;
    scales.countsPerVolt = 102.3;
    scales.definitions[0] = &def;
    const YtSample s{1023, 1023, 0, 0, 0};
    EXPECT_EQ(YtExportLine(s, YtChannel::A, scales, ','), "0,00\t20,50\r\n");
    EXPECT_EQ(YtExportLine(s, YtChannel::B, scales, ','), "0,00\t10,00\r\n");
    EXPECT_EQ(XyExportLine(1023, 1, 1023, 2, scales, '.'), "20.50\t10.00\r\n");
}

TEST(ExportText, XyLinesConvertEachAxisByItsOwnInput) {
    const SensorDefinition def = test::TenthsDefinition();
    InputScales scales;
    scales.definitions[2] = &def;  // input C
    EXPECT_EQ(XyExportLine(51, 1, 51, 2, scales, ','), "1,00\t1,00\r\n");
    EXPECT_EQ(XyExportLine(51, 3, 51, 1, scales, ','), "0,10\t1,00\r\n");
    // Input C with reading 0 gives the table's first value, -5.
    EXPECT_EQ(XyExportLine(51, 1, 0, 3, scales, ','), "1,00\t-5,00\r\n");
}

TEST(ExportText, WholeTextEndsEveryLineAndIsEmptyWithoutRecords) {
    InputScales scales;
    const std::vector<YtSample> yt = {{51, 0, 0, 0, 0}, {102, 0, 0, 0, 20}};
    EXPECT_EQ(YtExportText(yt, YtChannel::A, scales, ','), "0,00\t1,00\r\n0,02\t2,00\r\n");
    EXPECT_EQ(YtExportText({}, YtChannel::A, scales, ','), "");
    const std::vector<BitSample> bit = {{255, 0}, {256 + 3, 1234500}};
    // 1234500 ms is 1234.50 s, and the inputs are written whole, so 256 + 3 appears as 259.
    EXPECT_EQ(BitExportText(bit, ','), "0,00\t255\r\n1234,50\t259\r\n");
    EXPECT_EQ(BitExportText({}, ','), "");
}

}  // namespace
}  // namespace movrant::rec
