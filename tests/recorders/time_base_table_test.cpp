/*
 * Checks the table of time bases row by row against expected values, and checks parsing a time
 * base from a row index or from its text. The first test pins the row count to kTimeBaseCount at
 * compile time and checks the default row. The second lists inputs the parser accepts and inputs
 * it must refuse.
 */
#include <gtest/gtest.h>

#include "recorders/time_base_table.h"

namespace movrant::rec {
namespace {

TEST(TimeBaseTable, TheTwentyThreeRows) {
    const struct {
        const char* text;
        std::int32_t sweepMs, samples, interval, xmax, xdiv;
    } rows[] = {
        {"   1 Sekunde", 1000, 50, 20, 1, 0},          {"   2 Sekunden", 2000, 100, 20, 2, 0},
        {"   5 Sekunden", 5000, 250, 20, 5, 0},        {" 10 Sekunden", 10000, 500, 20, 10, 0},
        {" 20 Sekunden", 20000, 1000, 20, 20, 0},      {" 30 Sekunden", 30000, 1000, 30, 30, 2},
        {" 50 Sekunden", 50000, 1000, 50, 50, 5},      {" 60 Sekunden", 60000, 1000, 60, 60, 5},
        {"   2 Minuten", 120000, 1000, 120, 120, 10},  {"   5 Minuten", 300000, 1000, 300, 300, 30},
        {" 10 Minuten", 600000, 1000, 600, 600, 50},   {" 20 Minuten", 1200000, 1500, 800, 1200, 100},
        {" 30 Minuten", 1800000, 1500, 1200, 1800, 200}, {" 50 Minuten", 3000000, 1500, 2000, 3000, 500},
        {" 60 Minuten", 3600000, 1500, 2400, 3600, 600}, {"   2 Stunden", 7200000, 1500, 4800, 7200, 0},
        {"   3 Stunden", 10800000, 1500, 7200, 10800, 0}, {"   4 Stunden", 14400000, 1500, 9600, 14400, 0},
        {"   6 Stunden", 21600000, 1500, 14400, 21600, 0}, {"   8 Stunden", 28800000, 1500, 19200, 28800, 0},
        {" 10 Stunden", 36000000, 1500, 24000, 36000, 0}, {" 12 Stunden", 43200000, 1500, 28800, 43200, 0},
        {" 24 Stunden", 86400000, 1500, 57600, 86400, 0},
    };
    // If a row is added to or removed from either table, the build fails here instead of the loop
    // reading past the end of one of the arrays.
    static_assert(std::size(rows) == kTimeBaseCount);
    const auto texts = TimeBaseTexts();
    for (int i = 0; i < kTimeBaseCount; ++i) {
        const auto& r = rows[i];
        const TimeBase& row = TimeBaseAt(i);
        EXPECT_EQ(row.text, r.text) << i;
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], r.text) << i;
        EXPECT_EQ(row.sweepMs, r.sweepMs) << i;
        EXPECT_EQ(row.samples, r.samples) << i;
        // The interval is the sweep length divided by the samples, for example 1800000 / 1500 =
        // 1200 ms for 30 minutes. XmaxSeconds is the length in seconds.
        EXPECT_EQ(row.IntervalMs(), r.interval) << i;
        EXPECT_EQ(row.XmaxSeconds(), r.xmax) << i;
        EXPECT_EQ(row.xdiv, r.xdiv) << i;
        // Every row keeps at most 1500 samples, the limit the failure message refers to.
        EXPECT_LE(row.samples, 1500) << "a sweep must fit the buffer";
    }
    EXPECT_EQ(TimeBaseAt(kDefaultTimeBase).text, " 10 Sekunden");
}

TEST(TimeBaseTable, ParsesIndexesAndTextsWithOrWithoutLeadingBlanks) {
    const struct {
        const char* in;
        std::optional<int> index;
    } rows[] = {
        {"0", 0},           {"22", 22},           {"3", 3},         {"10 Sekunden", 3}, {" 10 Sekunden", 3},
        {"1 Sekunde", 0},   {"24 Stunden", 22},   {"2 Minuten", 8}, {"23", std::nullopt}, {"-1", std::nullopt},
        {"", std::nullopt}, {"10 sekunden", std::nullopt}, {"10 Sekunden ", std::nullopt}, {"  ", std::nullopt},
        {"3x", std::nullopt},
    };
    // Only an index from 0 to 22, or a row's text with its case and spacing unchanged apart from
    // leading blanks, is accepted. A trailing blank, blanks alone, a lowercase word or "3x" give
    // no row.
    for (const auto& r : rows) EXPECT_EQ(ParseTimeBase(r.in), r.index) << '"' << r.in << '"';
}

}  // namespace
}  // namespace movrant::rec
