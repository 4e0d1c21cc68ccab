// The cursors' read-out as text, and where a number in a definition's unit
// lies on its axis.
#include <gtest/gtest.h>

#include "definitions/sensor_definition.h"
#include "qstring_printing.h"
#include "ui/analysis/cursor_readout.h"
#include "ui/analysis/page_sources.h"

namespace movrant::ui {
namespace {

// Wraps one column of records as the read-out takes it: a name and unit for the text and one value
// per record, in record order.
RecordValues Values(const char* name, const char* unit, std::vector<double> values) {
    RecordValues v;
    v.name = QString::fromUtf8(name);
    v.unit = QString::fromUtf8(unit);
    v.values = std::move(values);
    return v;
}

// Builds a page's records with x as the first column and `inputs` after it; every chart point is
// (x value, 0), because the read-out here looks records up by number and not by chart position.
PageRecords Records(RecordValues x, std::vector<RecordValues> inputs) {
    PageRecords r;
    for (double value : x.values) r.chart.emplace_back(value, 0.0);
    r.x = std::move(x);
    r.inputs = std::move(inputs);
    return r;
}

// Each case gives the record number for each cursor (std::nullopt leaves that cursor unplaced) and
// whether records are shown as "Punkt n", which is the record number plus 1.
TEST(CursorReadout, LinesForEachPlacedCursorAndTheirDifferences) {
    // B's last value, -0,001, rounds to 0,00, and the expected line shows it without a minus sign;
    // the difference still uses -0,001: ΔB = -1,001 shows as -1,00, and -1,001 / 1,25 s = -0,8008
    // V/s.
    const PageRecords yt = Records(Values("t", "s", {0.0, 0.5, 1.25}),
                                   {Values("Temperatur", "\u00b0C", {20.0, 21.004, 19.5}), Values("B", "V", {1, 1, -0.001})});
    // Both X-Y records share U1 = 1,0, so ΔU1 is 0 and the slope shows as a dash instead of a
    // division by zero.
    const PageRecords xy = Records(Values("U1", "V", {1.0, 1.0, 3.0}), {Values("U2", "V", {0.5, 2.5, 4.5})});
    const struct {
        const char* what;
        const PageRecords& records;
        CursorRecords at;
        bool numbered;
        QStringList lines;
    } cases[] = {
        {"nothing placed", yt, {}, false, {}},
        {"cursor 2 alone", yt, {std::nullopt, 1}, false,
         {"Cursor 2:   t = 0,500 s   Temperatur = 21,00 \u00b0C   B = 1,00 V"}},
        {"both, a value that rounds to minus zero", yt, {0, 2}, false,
         {"Cursor 1:   t = 0,000 s   Temperatur = 20,00 \u00b0C   B = 1,00 V",
          "Cursor 2:   t = 1,250 s   Temperatur = 19,50 \u00b0C   B = 0,00 V",
          "\u0394t = 1,250 s   \u0394Temperatur = -0,50 \u00b0C   \u0394Temperatur/\u0394t = -0,4 \u00b0C/s   "
          "\u0394B = -1,00 V   \u0394B/\u0394t = -0,8008 V/s"}},
        {"X-Y records by number; no slope over no change of x", xy, {0, 1}, true,
         {"Cursor 1:   Punkt 1   U1 = 1,00 V   U2 = 0,50 V", "Cursor 2:   Punkt 2   U1 = 1,00 V   U2 = 2,50 V",
          "\u0394U1 = 0,00 V   \u0394U2 = 2,00 V   \u0394U2/\u0394U1 = \u2013"}},
        {"a record beyond the records is not read", xy, {5, 2}, true,
         {"Cursor 2:   Punkt 3   U1 = 3,00 V   U2 = 4,50 V"}},
    };
    // A cursor on a record that does not exist (5 of 3) gives no line and no difference line, and
    // the remaining cursor is read alone.
    for (const auto& c : cases) EXPECT_EQ(ReadoutLines(c.records, c.at, c.numbered), c.lines) << c.what;
}

TEST(DefinitionReading, TheReadingWhoseTableValueLiesNearest) {
    SensorDefinition rising{};
    SensorDefinition falling{};
    // Rising steps by 0,5 and falling by -1, so the nearest entry can be worked out by hand: 0,3
    // lies 0,3 from entry 20 (0) and 0,2 from entry 21 (0,5), so 21 wins.
    for (std::size_t i = 0; i < rising.ValueTable.size(); ++i) {
        rising.ValueTable[i] = -10.0 + 0.5 * static_cast<double>(i);  // -10 .. 117,5
        falling.ValueTable[i] = 100.0 - static_cast<double>(i);       // 100 .. -155
    }
    const struct {
        const SensorDefinition& def;
        double value;
        double reading;
    } cases[] = {{rising, -10.0, 0}, {rising, 0.0, 20}, {rising, 0.3, 21}, {rising, 500.0, 255}, {rising, -99.0, 0},
                 {falling, 100.0, 0}, {falling, 0.4, 100}, {falling, -154.0, 254}, {falling, -999.0, 255}};
    // Values beyond either end of the table give the end entry's reading: 0 below a rising table
    // and 255 past its top or its falling bottom.
    for (const auto& c : cases) EXPECT_EQ(DefinitionReading(c.def, c.value), c.reading) << c.value;
}

}  // namespace
}  // namespace movrant::ui
