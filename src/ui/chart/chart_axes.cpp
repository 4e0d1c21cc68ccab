#include "ui/chart/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "chart_model/tick_labels.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

const QString kMetricsSample = QStringLiteral("W");

// The labels of one axis, told apart where plain rounding would repeat one.
std::vector<QString> Labels(const std::vector<double>& values, int width, int decimals) {
    std::vector<QString> labels;
    labels.reserve(values.size());
    for (const std::string& text : FormatAxisLabels(values, width, decimals)) labels.push_back(QString::fromStdString(text));
    return labels;
}

int PixelX(const AxesScene& s, AxisKind kind, double x) {
    return XToPixel(s.mapping, kind, s.defX.PositionTable, x);
}

int PixelY(const AxesScene& s, AxisKind kind, double y) {
    return YToPixel(s.mapping, kind, s.defY.PositionTable, y);
}

// The ticks of a linear axis by repeated addition, as long as `keepGoing`
// accepts the value.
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

// The decade values of a logarithmic axis, from 10^exponent upwards as long
// as `keepGoing` accepts the exponent.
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

// The lines at 2 to 10 times a decade value, up to the range's end (+1 %).
template <typename Line>
void ForEachDecadeLine(double decade, double max, Line line) {
    double v = decade;
    for (int k = 0; k < 9; ++k) {
        v += decade;
        if (v <= max + 0.01 * max) line(v);
    }
}

int MarkCount(const SensorDefinition& def) { return std::clamp(def.MarkCount, 0, kMaxMarks); }

QString DefCaption(const SensorDefinition& def) {
    return ToQString(def.Quantity.View()) + QLatin1Char('/') + ToQString(def.Unit.View());
}

// Pixels between the turned Y caption's box and the ink of the tick labels
// (the caption's descent, facing them, adds to it), and between a caption and
// the chart's left edge where it runs from there.
constexpr int kCaptionGap = 2;

// Where a caption in the free line above the plot ends: at `preferredRight`
// when the whole text fits left of it, otherwise as far right as the text
// needs to start a gap from the chart's left edge.
int TopLineCaptionRight(const AxisCanvas& canvas, const QString& text, int preferredRight) {
    const int width = canvas.TextWidth(text);
    return preferredRight - width >= 0 ? preferredRight : kCaptionGap + width;
}

// Left end of the ink of a right-aligned label: its padding spaces are empty.
int LabelLeft(const AxisCanvas& canvas, int right, const QString& label) {
    return right - canvas.TextWidth(label.trimmed());
}

// The turned Y caption of a LIN or LOG axis in mdNormal, reading upwards
// left of the tick labels, centred on the plot's height: its lower edge,
// which faces right, at `preferredX` unless a label reaches that far; then
// further left, a gap away from the widest label. Where that leaves no room
// inside the chart the caption yields, not a digit: it reads across in the
// free line above the plot. The alignment is bottom-centre afterwards either
// way, as the owner expects it.
void DrawTurnedYCaption(AxisCanvas& canvas, const AxesScene& s, int preferredX, int labelsLeft) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    const int middle = m.PlotTop + m.PlotHeight / 2;
    canvas.SetTextAlign(TextAlign::BottomCenter);
    if (s.mode != mdNormal) {  // a LOG axis in md05: horizontal, where it always was
        DrawTextRotated(canvas, preferredX, middle, s.captionY, s.mode);
        return;
    }
    const int x = std::min(preferredX, labelsLeft - kCaptionGap);
    if (x - th >= 0) {
        DrawTextRotated(canvas, x, middle, s.captionY, s.mode);
        return;
    }
    if (s.captionY.isEmpty()) return;
    const int tw = canvas.TextWidth(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    canvas.CaptionOut(TopLineCaptionRight(canvas, s.captionY, m.PlotLeft - tw), m.PlotTop - th, s.captionY, false);
    canvas.SetTextAlign(TextAlign::BottomCenter);
}

}  // namespace

void DrawAxes(AxisCanvas& canvas, const AxesScene& scene) {
    try {
        switch (XAxisKind(scene.type)) {
            case AxisKind::Lin: DrawXLinAxis(canvas, scene); break;
            case AxisKind::Log: DrawXLogAxis(canvas, scene); break;
            case AxisKind::Def: DrawXDefAxis(canvas, scene); break;
        }
        switch (YAxisKind(scene.type)) {
            case AxisKind::Lin: DrawYLinAxis(canvas, scene); break;
            case AxisKind::Log: DrawYLogAxis(canvas, scene); break;
            case AxisKind::Def: DrawYDefAxis(canvas, scene); break;
        }
    } catch (const std::exception&) {
        // A half-drawn grid is better than no data: the owner still draws.
    }
}

void DrawXLinAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::TopCenter);
    const int decimals = LinearAxisDecimals(m.MapXmin, m.XStep);
    const double end = m.MapXmax + 0.01 * m.MapXmax;
    const std::vector<double> ticks = LinearTicks(m.MapXmin, m.XStep, [&](double v) { return v <= end; });
    const std::vector<QString> labels = Labels(ticks, kXLabelWidth, decimals);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const int px = PixelX(s, AxisKind::Lin, ticks[i]);
        canvas.Segment(px, m.Bottom(), px, m.PlotTop);
        canvas.TextOut(px, m.Bottom() + 4, labels[i]);
    }
    canvas.Segment(m.PlotLeft, m.Bottom(), m.Right(), m.Bottom());
    canvas.TextOut(m.PlotLeft + m.PlotWidth / 2, m.Bottom() + 2 * th, s.captionX);
}

void DrawYLinAxis(AxisCanvas& canvas, const AxesScene& s) {
    if (s.mode == md05) {
        DrawYLinAxis05(canvas, s);
        return;
    }
    const ChartMapping& m = s.mapping;
    const int tw = canvas.TextWidth(kMetricsSample);
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const int decimals = LinearAxisDecimals(m.MapYmin, m.YStep);
    const double end = m.MapYmax + 0.01 * m.MapYmax;
    const std::vector<double> ticks = LinearTicks(m.MapYmin, m.YStep, [&](double v) { return v <= end; });
    const std::vector<QString> labels = Labels(ticks, kYLabelWidth, decimals);
    int labelsLeft = m.PlotLeft - tw;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const int py = PixelY(s, AxisKind::Lin, ticks[i]);
        canvas.Segment(m.PlotLeft, py, m.Right(), py);
        canvas.TextOut(m.PlotLeft - tw, py, labels[i]);
        labelsLeft = std::min(labelsLeft, LabelLeft(canvas, m.PlotLeft - tw, labels[i]));
    }
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    DrawTurnedYCaption(canvas, s, m.PlotLeft - 2 * th, labelsLeft);
}

void DrawYLinAxis05(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int tw = canvas.TextWidth(kMetricsSample);
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const int decimals = LinearAxisDecimals(m.MapYmin, m.YStep);
    // Strictly below the top: the top border line takes the last grid line's place.
    const std::vector<double> ticks = LinearTicks(m.MapYmin, m.YStep, [&](double v) { return v < m.MapYmax; });
    const std::vector<QString> labels = Labels(ticks, kYLabelWidth, decimals);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const int py = PixelY(s, AxisKind::Lin, ticks[i]);
        canvas.Segment(m.PlotLeft, py, m.Right(), py);
        canvas.TextOut(m.PlotLeft - tw, py - th / 2, labels[i]);
    }
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    canvas.Segment(m.PlotLeft, m.PlotTop, m.Right(), m.PlotTop);
    canvas.SetTextAlign(TextAlign::BottomRight);
    DrawTextRotated(canvas, TopLineCaptionRight(canvas, s.captionY, m.PlotLeft - tw), m.PlotTop, s.captionY, s.mode);
}

void DrawXLogAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::TopCenter);
    const int decimals = LogAxisDecimals(m.MapXmin);
    // The X decades are powers of ten, whatever the minimum.
    const double topDecade = std::log10(m.MapXmax);
    std::vector<double> values = Decades(static_cast<double>(RoundHalfEven(std::log10(std::fabs(m.MapXmin)))),
                                         [&](double exponent) { return topDecade >= exponent; });
    values.push_back(m.MapXmax);  // labelled once more at the right end
    const std::vector<QString> labels = Labels(values, kXLabelWidth, decimals);
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        canvas.TextOut(PixelX(s, AxisKind::Log, values[i]), m.Bottom() + th / 2, labels[i]);
        ForEachDecadeLine(values[i], m.MapXmax, [&](double v) {
            const int px = PixelX(s, AxisKind::Log, v);
            canvas.Segment(px, m.Bottom(), px, m.PlotTop);
        });
    }
    canvas.TextOut(m.Right(), m.Bottom() + 8, labels.back());
    canvas.Segment(m.PlotLeft, m.Bottom(), m.Right(), m.Bottom());
    canvas.TextOut(m.PlotLeft + m.PlotWidth / 2, m.Bottom() + 2 * th, s.captionX);
}

void DrawYLogAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const int decimals = LogAxisDecimals(m.MapYmin);
    // Unlike X, the Y decades start at the minimum itself (2, 20, 200 ...).
    const double topDecade = std::log10(m.MapYmax);
    std::vector<double> values =
        Decades(std::log10(std::fabs(m.MapYmin)), [&](double exponent) { return topDecade > exponent; });
    values.push_back(m.MapYmax);  // labelled at the top
    const std::vector<QString> labels = Labels(values, kYLabelWidth, decimals);
    int labelsLeft = m.PlotLeft - 4;
    for (std::size_t i = 0; i < values.size(); ++i) labelsLeft = std::min(labelsLeft, LabelLeft(canvas, m.PlotLeft - 4, labels[i]));
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        canvas.TextOut(m.PlotLeft - 4, PixelY(s, AxisKind::Log, values[i]) + 4, labels[i]);
        ForEachDecadeLine(values[i], m.MapYmax, [&](double v) {
            const int py = PixelY(s, AxisKind::Log, v);
            canvas.Segment(m.PlotLeft, py, m.Right(), py);
        });
    }
    canvas.TextOut(m.PlotLeft - 4, m.PlotTop + 4, labels.back());
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    DrawTurnedYCaption(canvas, s, m.PlotLeft - 2 * th, labelsLeft);
}

void DrawXDefAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::TopCenter);
    for (int k = 0; k < MarkCount(s.defX); ++k) {
        const int px = RoundPixel(m.PlotLeft + m.PlotWidth * s.defX.MarkPositions[static_cast<std::size_t>(k)]);
        canvas.Segment(px, m.Bottom(), px, m.PlotTop);
        const auto& label = s.defX.MarkLabels[static_cast<std::size_t>(k)];
        if (!label.Empty()) canvas.TextOut(px, m.Bottom() + 4, ToQString(label.View()));
    }
    canvas.Segment(m.PlotLeft, m.Bottom(), m.Right(), m.Bottom());
    canvas.SetTextAlign(TextAlign::RightBaseline);
    canvas.TextOut(m.Right(), m.Bottom() + 2 * th, DefCaption(s.defX));
    canvas.Segment(m.Right() - 1, m.PlotTop, m.Right() - 1, m.Bottom());
}

void DrawYDefAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int tw = canvas.TextWidth(kMetricsSample);
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    for (int k = 0; k < MarkCount(s.defY); ++k) {
        const int py = RoundPixel(m.Bottom() - m.PlotHeight * s.defY.MarkPositions[static_cast<std::size_t>(k)]);
        canvas.Segment(m.PlotLeft, py, m.Right(), py);
        const auto& label = s.defY.MarkLabels[static_cast<std::size_t>(k)];
        if (!label.Empty()) canvas.TextOut(m.PlotLeft - tw, py, ToQString(label.View()));
    }
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    canvas.Segment(m.PlotLeft, m.PlotTop, m.Right(), m.PlotTop);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const QString caption = DefCaption(s.defY);
    canvas.TextOut(TopLineCaptionRight(canvas, caption, m.PlotLeft - tw), m.PlotTop - th, caption);
}

void DrawTextRotated(AxisCanvas& canvas, int x, int y, const QString& text, TDiaMode mode) {
    if (text.isEmpty()) return;
    canvas.CaptionOut(x, y, text, mode == mdNormal);
}

}  // namespace movrant
