/*
 * Builds the records the cursors read for each kind of recorder page (Y-t, bit and X-Y). Each
 * source reads the recorder's kept samples and turns them into PageRecords: the x values, one
 * value list per shown input in volts or in a definition's unit, and each record's position in
 * chart values. The page's combo boxes choose the channel or the axis inputs on every call, so the
 * records always follow the current selection. The layer and the read-out call Records() again
 * whenever they need data.
 */
#include "ui/analysis/page_sources.h"

#include <QComboBox>

#include <cmath>

#include "recorders/chart_value.h"
#include "recorders/xy_axes.h"
#include "recorders/yt_channel.h"
#include "recorders/yt_recorder.h"
#include "ui/qt_text.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {
namespace {

const char* const kInputLetters[] = {"A", "B", "C", "D"};

// Times are stored in milliseconds; for example, 1500 becomes 1.5 s.
double Seconds(std::int32_t timeMs) { return static_cast<double>(timeMs) / 1000.0; }

double Same(double value) { return value; }

RecordValues TimeValues() {
    RecordValues time;
    time.name = QStringLiteral("t");
    time.unit = QStringLiteral("s");
    time.toChart = Same;
    return time;
}

// Name, unit and the way back to the chart of an input whose numbers are in
// the definition's unit when `definitionAxis`, else in volts.
RecordValues InputValues(const QString& voltName, const SensorDefinition* definition, bool definitionAxis) {
    RecordValues input;
    if (definitionAxis && definition) {
        // An empty quantity falls back to the voltage input's name, so the read-out never shows a
        // blank name.
        input.name = definition->Quantity.Empty() ? voltName : ToQString(definition->Quantity.View());
        input.unit = ToQString(definition->Unit.View());
        // The chart plots a definition axis in raw readings, so a value in the definition's unit
        // is turned back into its reading.
        input.toChart = [definition](double value) { return DefinitionReading(*definition, value); };
    } else {
        input.name = voltName;
        input.unit = QStringLiteral("V");
        input.toChart = Same;
    }
    return input;
}

}  // namespace

double DefinitionReading(const SensorDefinition& definition, double value) {
    // A linear search finds the table index whose value lies closest to `value`; on a tie the
    // lower index wins. That index is returned as the reading.
    int best = 0;
    for (int raw = 1; raw < kTableSize; ++raw) {
        const auto at = [&](int r) { return std::abs(definition.ValueTable[static_cast<std::size_t>(r)] - value); };
        if (at(raw) < at(best)) best = raw;
    }
    return best;
}

YtCursorSource::YtCursorSource(const YtPage& page, const YtControl& control, RecorderEnvironment environment)
    : page_(page), control_(control), env_(std::move(environment)) {}

bool YtCursorSource::Recording() const { return control_.Recorder().Running(); }

PageRecords YtCursorSource::Records() const {
    const rec::YtChannel channel =
        rec::YtChannelFromIndex(page_.ytchannel->currentIndex()).value_or(rec::YtChannel::A);
    const rec::InputScales scales = env_.Scales();
    const auto kept = control_.Recorder().Kept();
    // Only a channel that shows a single input puts the definition's scale on the axis; otherwise
    // inputs are shown in volts.
    const bool definitionAxis = rec::YtSingleInput(channel) != 0;

    PageRecords records;
    records.x = TimeValues();
    records.x.values.reserve(kept.size());
    for (const rec::YtSample& s : kept) records.x.values.push_back(Seconds(s.TimeMs));
    int firstShown = 0;
    for (int input = 1; input <= 4; ++input) {
        // Input n is bit n-1 of the channel's input mask; inputs the channel does not show are
        // skipped.
        if ((rec::YtChannelInputs(channel) & (1u << (input - 1))) == 0) continue;
        if (firstShown == 0) firstShown = input;
        const bool onDefinition = definitionAxis && scales.HasDefinition(input);
        RecordValues values = InputValues(ToQString(kInputLetters[input - 1]), scales.Definition(input),
                                          onDefinition);
        values.colour = control_.PenColor(input);
        values.values.reserve(kept.size());
        for (const rec::YtSample& s : kept) {
            // On a definition axis the raw reading is converted into the definition's unit;
            // otherwise the chart's own value for this channel is used.
            values.values.push_back(onDefinition ? rec::ConvertedValue(s.Raw(input), input, scales)
                                                 : rec::YtChartValue(s, input, channel, scales));
        }
        records.inputs.push_back(std::move(values));
    }
    records.chart.reserve(kept.size());
    for (const rec::YtSample& s : kept) {
        // Each record's chart y is taken from the first shown input, or 0 when none is shown; on
        // this page the cursors use only its x.
        const double y = firstShown ? rec::YtChartValue(s, firstShown, channel, scales) : 0.0;
        records.chart.emplace_back(Seconds(s.TimeMs), y);
    }
    return records;
}

bool BitCursorSource::Recording() const { return control_.Recorder().Running(); }

PageRecords BitCursorSource::Records() const {
    const auto kept = control_.Recorder().Kept();
    PageRecords records;
    records.x = TimeValues();
    records.x.values.reserve(kept.size());
    records.chart.reserve(kept.size());
    for (const rec::BitSample& s : kept) {
        records.x.values.push_back(Seconds(s.TimeMs));
        // The bit page has no inputs to read, so each record sits at y 0 and only its time counts.
        records.chart.emplace_back(Seconds(s.TimeMs), 0.0);
    }
    return records;
}

XyCursorSource::XyCursorSource(const XyPage& page, const XyControl& control, RecorderEnvironment environment)
    : page_(page), control_(control), env_(std::move(environment)) {}

PageRecords XyCursorSource::Records() const {
    // Combo indices count from 0 and inputs from 1, hence the +1.
    const rec::XyAxes axes{page_.ComboBoxXYX->currentIndex() + 1, page_.ComboBoxXYY->currentIndex() + 1,
                           env_.Scales()};
    const auto points = control_.Recorder().Points();
    // An X-Y axis shows the definition's scale whenever its input has one.
    PageRecords records;
    // Both axes pass true, so each one uses its input's definition whenever the input has one.
    records.x = InputValues(QStringLiteral("U%1").arg(axes.inputX), axes.scales.Definition(axes.inputX), true);
    RecordValues y = InputValues(QStringLiteral("U%1").arg(axes.inputY), axes.scales.Definition(axes.inputY), true);
    y.colour = control_.XyLineColor();
    records.x.values.reserve(points.size());
    y.values.reserve(points.size());
    records.chart.reserve(points.size());
    for (const rec::XyPoint& p : points) {
        records.x.values.push_back(rec::ConvertedValue(p.RawX, axes.inputX, axes.scales));
        y.values.push_back(rec::ConvertedValue(p.RawY, axes.inputY, axes.scales));
        // The chart position comes from the raw pair through the same X-Y mapping the chart uses,
        // so a snapped cursor lands exactly on the plotted point.
        const rec::XyChartPoint at = rec::XyChartPointOf(axes, p.RawX, p.RawY);
        records.chart.emplace_back(at.x, at.y);
    }
    records.inputs.push_back(std::move(y));
    return records;
}

}  // namespace movrant::ui
