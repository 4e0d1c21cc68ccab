#pragma once
// What the measuring cursors and the analyses read of one recorder page: the
// kept records as numbers in the units the chart shows them in (volts, or a
// definition's own unit where the chart shows the definition's scale), and
// how such a number lands on the chart again. Each page has its own source
// (page_sources.h); the cursor layer, the read-out and the fits only see this.
#include <QColor>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace movrant::ui {

// One quantity per record: the x of the records (time, or the X-Y recorder's
// X input) or a shown input.
struct RecordValues {
    QString name;  // "t", "A", "U2", "Temperatur"
    QString unit;  // "s", "V", or the definition's unit
    QColor colour;  // the trace's pen; invalid for the x
    std::vector<double> values;  // one per record, in `unit`
    // The chart value of a number in `unit`: what the chart's pixel
    // conversions take (on a definition axis the reading itself).
    std::function<double(double)> toChart;
};

struct PageRecords {
    RecordValues x;
    std::vector<RecordValues> inputs;  // the shown inputs; none on the bit page
    // Where each record sits on the chart, in chart values; on the sweep pages
    // only its x counts.
    std::vector<QPointF> chart;

    std::size_t size() const { return chart.size(); }
};

class CursorSource {
public:
    virtual ~CursorSource() = default;

    // Cross-hairs (X-Y) instead of vertical lines (Y-t, bit).
    virtual bool CrossHairs() const = 0;
    // "Statistik" and "Ausgleichskurve …" are offered (not on the bit page).
    virtual bool Analyses() const = 0;
    // A sweep is running: fits wait for its end.
    virtual bool Recording() const = 0;
    // The kept records now. On the X-Y page a record has no time of its own:
    // its number stands in for it.
    virtual PageRecords Records() const = 0;
};

}  // namespace movrant::ui
