#include "chart_model/axis_ruler.h"

#include <cmath>
#include <utility>

#include "chart_model/tick_labels.h"
#include "common/rounding.h"

namespace movrant {
namespace {

// Ticks by repeated addition, as long as `keepGoing` accepts the value.
template <typename KeepGoing>
std::vector<double> LinearTicks(double start, double step, KeepGoing keepGoing) {
    std::vector<double> ticks;
    double v = start;
    for (int n = 0; n < kMaxTicks && keepGoing(v); ++n) {
        ticks.push_back(v);
        const double next = v + step;
        if (!(next > v)) break;
        v = next;
    }
    return ticks;
}

// Decade values from 10^exponent upwards, as long as `keepGoing` accepts the
// exponent.
template <typename KeepGoing>
std::vector<double> Decades(double exponent, KeepGoing keepGoing) {
    std::vector<double> decades;
    for (int n = 0; n < kMaxTicks && keepGoing(exponent); ++n, exponent += 1) {
        const double decade = std::pow(10.0, exponent);
        if (!std::isfinite(decade)) break;  // a range running to infinity
        decades.push_back(decade);
    }
    return decades;
}

// The grid lines at 2 to 10 times a decade value, up to the range's end (+1 %).
std::vector<double> DecadeLines(double decade, double max) {
    std::vector<double> lines;
    double v = decade;
    for (int k = 0; k < 9; ++k) {
        v += decade;
        if (v <= max + 0.01 * max) lines.push_back(v);
    }
    return lines;
}

std::vector<RulerTick> Labelled(const std::vector<double>& values, int width, int decimals) {
    const std::vector<std::string> labels = FormatAxisLabels(values, width, decimals);
    std::vector<RulerTick> ticks;
    ticks.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) ticks.push_back({values[i], labels[i]});
    return ticks;
}

std::vector<RulerTick> LinearRuler(double min, double max, double step, int width, bool belowMax) {
    const double end = max + 0.01 * max;
    const std::vector<double> values =
        LinearTicks(min, step, [&](double v) { return belowMax ? v < max : v <= end; });
    return Labelled(values, width, LinearAxisDecimals(min, step));
}

// The decades and the maximum are labelled as one set, so that the end's
// label differs from the last decade's wherever their values do.
LogRuler LogRulerOf(std::vector<double> values, double min, double max, int width) {
    values.push_back(max);
    std::vector<RulerTick> ticks = Labelled(values, width, LogAxisDecimals(min));
    LogRuler ruler;
    ruler.end = std::move(ticks.back());
    ticks.pop_back();
    ruler.decades.reserve(ticks.size());
    for (RulerTick& tick : ticks) {
        std::vector<double> lines = DecadeLines(tick.value, max);
        ruler.decades.push_back({std::move(tick), std::move(lines)});
    }
    return ruler;
}

}  // namespace

std::vector<RulerTick> XLinearRuler(double min, double max, double step) {
    return LinearRuler(min, max, step, kXLabelWidth, false);
}

std::vector<RulerTick> YLinearRuler(double min, double max, double step, TDiaMode mode) {
    return LinearRuler(min, max, step, kYLabelWidth, mode == md05);
}

LogRuler XLogRuler(double min, double max) {
    const double topDecade = std::log10(max);
    const double first = static_cast<double>(RoundHalfEven(std::log10(std::fabs(min))));
    return LogRulerOf(Decades(first, [&](double exponent) { return topDecade >= exponent; }), min, max, kXLabelWidth);
}

LogRuler YLogRuler(double min, double max) {
    const double topDecade = std::log10(max);
    const double first = std::log10(std::fabs(min));
    return LogRulerOf(Decades(first, [&](double exponent) { return topDecade > exponent; }), min, max, kYLabelWidth);
}

}  // namespace movrant
