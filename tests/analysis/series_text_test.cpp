// Reading exported text back: exactly what the recorders' exports write
// (either decimal separator, CR LF, the empty line between sweeps of a
// continuous recording), and refusals that name the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/series_text.h"
#include "common/rounding.h"
#include "recorders/export_text.h"

namespace movrant::analysis {
namespace {

using rec::YtSample;

// Forty samples whose channel values follow different steps, so a wrong column shows at once. The
// values wrap at 256: for firstRaw 3 and i 39 the first field is (3 + 273) % 256 = 20. The last
// field grows by 20 per sample, starting at 0.
std::vector<YtSample> Sweep(int firstRaw) {
    std::vector<YtSample> sweep;
    for (int i = 0; i < 40; ++i) {
        sweep.push_back({(firstRaw + 7 * i) % 256, (firstRaw + 3 * i) % 256, 255 - i, 17, 20 * i});
    }
    return sweep;
}

// What the export makes of a number, read as a double.
double Exported(double value) { return std::stod(FormatFixed(value, 2, '.')); }

// Each value is compared with Exported, the same number formatted to two decimals and read back.
// Exact equality therefore holds for both separators, with no tolerance needed.
TEST(SeriesText, ReadsTheYtExportInEitherSeparator) {
    rec::InputScales scales;
    scales.countsPerVolt = 51.0;
    const std::vector<YtSample> sweep = Sweep(3);
    for (const char separator : {',', '.'}) {
        const std::string text = rec::YtExportText(sweep, rec::YtChannel::ABCD, scales, separator);
        for (const int column : {2, 3, 4, 5}) {
            // Column 1 is the time and becomes x. Columns 2 to 5 are the four channels, each read
            // in turn as y.
            const Outcome<Series> series = ParseSeriesText(text, {1, column});
            ASSERT_TRUE(series.ok()) << series.message();
            ASSERT_EQ(series->size(), sweep.size());
            for (std::size_t i = 0; i < sweep.size(); ++i) {
                EXPECT_EQ(series->x[i], Exported(sweep[i].TimeMs / 1000.0));
                // The expected y is the raw count at 51 counts per volt, cut to two decimals. For
                // example, raw 17 gives 0.33.
                EXPECT_EQ(series->y[i], Exported(sweep[i].Raw(column - 1) / 51.0)) << separator << column << " " << i;
            }
        }
    }
}

TEST(SeriesText, ReadsTheXyExportAndColumnsTheOtherWayRound) {
    rec::InputScales scales;
    std::string text;
    // Raw values 0, 5, …, 255 give 52 lines. The two columns run opposite ways, so swapping them
    // in the parse is visible.
    for (int raw = 0; raw < 256; raw += 5) text += rec::XyExportLine(raw, 1, 255 - raw, 2, scales, ',');
    // {2, 1} takes x from the second column and y from the first.
    const Outcome<Series> series = ParseSeriesText(text, {2, 1});
    ASSERT_TRUE(series.ok()) << series.message();
    ASSERT_EQ(series->size(), 52u);
    // The second line has raw 5 in column 1 and 250 in column 2. With the columns swapped, x is
    // 250/51 and y is 5/51.
    EXPECT_EQ(series->x[1], Exported(250 / 51.0));
    EXPECT_EQ(series->y[1], Exported(5 / 51.0));
}

// movrant-cli record yt --dauer writes one empty line between sweeps.
TEST(SeriesText, PicksOneSweepOfAContinuousRecording) {
    rec::InputScales scales;
    const std::vector<YtSample> sweeps[] = {Sweep(0), Sweep(100), Sweep(200)};
    std::string text;
    for (const auto& sweep : sweeps) {
        // Adding kExportLineEnd after a sweep's own last line end leaves one empty line, and that
        // empty line separates the sweeps.
        if (!text.empty()) text += rec::kExportLineEnd;
        text += rec::YtExportText(sweep, rec::YtChannel::A, scales, ',');
    }
    for (int n = 1; n <= 3; ++n) {
        const Outcome<Series> series = ParseSeriesText(text, {}, n);
        ASSERT_TRUE(series.ok()) << series.message();
        ASSERT_EQ(series->size(), sweeps[n - 1].size());
        EXPECT_EQ(series->y[0], Exported(sweeps[n - 1][0].RawA / 51.0)) << n;
        // Each sweep's time restarts at 0 ms, so x[0] is 0 whichever sweep is picked.
        EXPECT_EQ(series->x[0], 0.0);
    }
    // The refusal states how many sweeps the file holds.
    const Outcome<Series> fourth = ParseSeriesText(text, {}, 4);
    ASSERT_FALSE(fourth.ok());
    EXPECT_EQ(fourth.message(), "Die Datei enthält nur 3 Durchläufe, nicht 4.");
}

// Sweeps are counted from 1. In the last row, a run of three blank lines still makes only one
// boundary, so sweep 2 is the "3 4" line.
TEST(SeriesText, LineEndsSeparatorsAndBlankLines) {
    const struct {
        const char* what;
        std::string text;
        int sweep;
        std::vector<double> x, y;
    } rows[] = {
        {"CR LF", "0,00\t1,50\r\n0,02\t-2,25\r\n", 1, {0.0, 0.02}, {1.5, -2.25}},
        {"LF", "0,00\t1,50\n0,02\t-2,25\n", 1, {0.0, 0.02}, {1.5, -2.25}},
        {"no line end after the last line", "0.00\t1.50\n0.02\t-2.25", 1, {0.0, 0.02}, {1.5, -2.25}},
        {"points and commas mixed", "1.5\t2,5\n", 1, {1.5}, {2.5}},
        {"more columns than asked for", "1\t2\t3\t4\n", 1, {1.0}, {2.0}},
        {"whole numbers and exponents", "3\t1e-3\n", 1, {3.0}, {0.001}},
        {"blank lines before and after", "\r\n\r\n1\t2\r\n\r\n\r\n", 1, {1.0}, {2.0}},
        {"several blank lines part sweeps once", "1\t2\r\n\r\n\r\n3\t4\r\n", 2, {3.0}, {4.0}},
    };
    for (const auto& r : rows) {
        const Outcome<Series> series = ParseSeriesText(r.text, {}, r.sweep);
        ASSERT_TRUE(series.ok()) << r.what << ": " << series.message();
        EXPECT_EQ(series->x, r.x) << r.what;
        EXPECT_EQ(series->y, r.y) << r.what;
    }
}

// Line numbers count blank lines too, so "Zeile 3" is the third physical line. Quoted text longer
// than 24 characters is cut and ends in an ellipsis.
TEST(SeriesText, RefusesWhatIsNotNumbersNamingTheLine) {
    const struct {
        std::string text;
        SeriesColumns columns;
        const char* message;
    } rows[] = {
        {"", {}, "Die Datei enthält keine Zahlen."},
        {"\r\n\r\n", {}, "Die Datei enthält keine Zahlen."},
        {"Zeit\tSpannung\r\n0\t1\r\n", {}, "Zeile 1, Spalte 1: „Zeit“ ist keine Zahl."},
        {"0\t1\r\n\r\n1\tx\r\n", {}, "Zeile 3, Spalte 2: „x“ ist keine Zahl."},
        {"0\t1\r\n1\t\r\n", {}, "Zeile 2, Spalte 2: „“ ist keine Zahl."},
        {"0\t 1\n", {}, "Zeile 1, Spalte 2: „ 1“ ist keine Zahl."},
        {"0\t1,000,5\n", {}, "Zeile 1, Spalte 2: „1,000,5“ ist keine Zahl."},
        {"0\tinf\n", {}, "Zeile 1, Spalte 2: „inf“ ist keine Zahl."},
        {"0\t1e999\n", {}, "Zeile 1, Spalte 2: „1e999“ ist zu groß für eine Zahl."},
        {"0\t1\n2\n", {}, "Zeile 2 hat nur 1 Spalte, gebraucht wird Spalte 2."},
        {"0\t1\t2\n", {1, 4}, "Zeile 1 hat nur 3 Spalten, gebraucht wird Spalte 4."},
        {"\x89PNG\r\n\x1a\n", {}, "Zeile 1, Spalte 1: „‰PNG“ ist keine Zahl."},
        {"0\tGr\xFC\xDF" "e\n", {}, "Zeile 1, Spalte 2: „Grüße“ ist keine Zahl."},
        {"0\tabcdefghijklmnopqrstuvwxyz0123\n", {}, "Zeile 1, Spalte 2: „abcdefghijklmnopqrstuvwx…“ ist keine Zahl."},
        // The whole file is checked, not only the sweep asked for.
        {"0\t1\r\n\r\n1\t?\r\n", {}, "Zeile 3, Spalte 2: „?“ ist keine Zahl."},
        {"0\t1\n", {1, 0}, "Die Spalten werden ab 1 gezählt."},
    };
    // Every row uses the default sweep. The file is still checked to its end, so a bad line in a
    // later sweep refuses the parse.
    for (const auto& r : rows) {
        const Outcome<Series> series = ParseSeriesText(r.text, r.columns);
        ASSERT_FALSE(series.ok()) << r.text;
        EXPECT_EQ(series.message(), r.message);
    }
    // With one sweep the message uses the singular wording rather than a count.
    EXPECT_EQ(ParseSeriesText("0\t1\n", {}, 2).message(), "Die Datei enthält nur einen Durchlauf, nicht 2.");
    // Sweep 0 is refused just as column 0 is, because both are counted from 1.
    EXPECT_EQ(ParseSeriesText("0\t1\n", {}, 0).message(), "Die Durchläufe werden ab 1 gezählt.");
}

}  // namespace
}  // namespace movrant::analysis
