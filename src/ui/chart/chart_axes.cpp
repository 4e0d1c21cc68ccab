#include "ui/chart/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/rounding.h"
#include "chart_model/tick_labels.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

const QString kMetricsSample = QStringLiteral("W");

QString Label(double value, int width, int decimals) {
    return QString::fromStdString(FormatTickLabel(value, width, decimals));
}

int PixelX(const AxesScene& s, AxisKind kind, double x) {
    return XToPixel(s.mapping, kind, s.defX.PositionTable, x);
}

int PixelY(const AxesScene& s, AxisKind kind, double y) {
    return YToPixel(s.mapping, kind, s.defY.PositionTable, y);
}

// The ticks of a linear axis by repeated addition, as long as `keepGoing`
// accepts the value.
template <typename KeepGoing, typename Draw>
void ForEachLinearTick(double start, double step, KeepGoing keepGoing, Draw draw) {
    double v = start;
    for (int n = 0; n < kMaxTicks && keepGoing(v); ++n) {
        draw(v);
        const double next = v + step;
        if (!(next > v)) break;
        v = next;
    }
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
    ForEachLinearTick(
        m.MapXmin, m.XStep, [&](double v) { return v <= end; },
        [&](double v) {
            const int px = PixelX(s, AxisKind::Lin, v);
            canvas.Segment(px, m.Bottom(), px, m.PlotTop);
            canvas.TextOut(px, m.Bottom() + 4, Label(v, kXLabelWidth, decimals));
        });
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
    ForEachLinearTick(
        m.MapYmin, m.YStep, [&](double v) { return v <= end; },
        [&](double v) {
            const int py = PixelY(s, AxisKind::Lin, v);
            canvas.Segment(m.PlotLeft, py, m.Right(), py);
            canvas.TextOut(m.PlotLeft - tw, py, Label(v, kYLabelWidth, decimals));
        });
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    canvas.SetTextAlign(TextAlign::BottomCenter);
    DrawTextRotated(canvas, m.PlotLeft - 2 * th, m.PlotTop + m.PlotHeight / 2, s.captionY, s.mode);
}

void DrawYLinAxis05(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int tw = canvas.TextWidth(kMetricsSample);
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const int decimals = LinearAxisDecimals(m.MapYmin, m.YStep);
    // Strictly below the top: the top border line takes the last grid line's place.
    ForEachLinearTick(
        m.MapYmin, m.YStep, [&](double v) { return v < m.MapYmax; },
        [&](double v) {
            const int py = PixelY(s, AxisKind::Lin, v);
            canvas.Segment(m.PlotLeft, py, m.Right(), py);
            canvas.TextOut(m.PlotLeft - tw, py - th / 2, Label(v, kYLabelWidth, decimals));
        });
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    canvas.Segment(m.PlotLeft, m.PlotTop, m.Right(), m.PlotTop);
    canvas.SetTextAlign(TextAlign::BottomRight);
    DrawTextRotated(canvas, m.PlotLeft - tw, m.PlotTop, s.captionY, s.mode);
}

void DrawXLogAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::TopCenter);
    const int decimals = LogAxisDecimals(m.MapXmin);
    // The X decades are powers of ten, whatever the minimum.
    double exponent = static_cast<double>(RoundHalfEven(std::log10(std::fabs(m.MapXmin))));
    const double topDecade = std::log10(m.MapXmax);
    for (int n = 0; n < kMaxTicks && topDecade >= exponent; ++n, exponent += 1) {
        const double decade = std::pow(10.0, exponent);
        if (!std::isfinite(decade)) break;  // a range running to infinity
        canvas.TextOut(PixelX(s, AxisKind::Log, decade), m.Bottom() + th / 2, Label(decade, kXLabelWidth, decimals));
        ForEachDecadeLine(decade, m.MapXmax, [&](double v) {
            const int px = PixelX(s, AxisKind::Log, v);
            canvas.Segment(px, m.Bottom(), px, m.PlotTop);
        });
    }
    canvas.TextOut(m.Right(), m.Bottom() + 8, Label(m.MapXmax, kXLabelWidth, decimals));
    canvas.Segment(m.PlotLeft, m.Bottom(), m.Right(), m.Bottom());
    canvas.TextOut(m.PlotLeft + m.PlotWidth / 2, m.Bottom() + 2 * th, s.captionX);
}

void DrawYLogAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const int decimals = LogAxisDecimals(m.MapYmin);
    // Unlike X, the Y decades start at the minimum itself (2, 20, 200 ...).
    double exponent = std::log10(std::fabs(m.MapYmin));
    const double topDecade = std::log10(m.MapYmax);
    for (int n = 0; n < kMaxTicks && topDecade > exponent; ++n, exponent += 1) {
        const double decade = std::pow(10.0, exponent);
        if (!std::isfinite(decade)) break;  // a range running to infinity
        canvas.TextOut(m.PlotLeft - 4, PixelY(s, AxisKind::Log, decade) + 4, Label(decade, kYLabelWidth, decimals));
        ForEachDecadeLine(decade, m.MapYmax, [&](double v) {
            const int py = PixelY(s, AxisKind::Log, v);
            canvas.Segment(m.PlotLeft, py, m.Right(), py);
        });
    }
    canvas.TextOut(m.PlotLeft - 4, m.PlotTop + 4, Label(m.MapYmax, kYLabelWidth, decimals));
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    canvas.SetTextAlign(TextAlign::BottomCenter);
    DrawTextRotated(canvas, m.PlotLeft - 2 * th, m.PlotTop + m.PlotHeight / 2, s.captionY, s.mode);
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
    canvas.TextOut(m.PlotLeft - tw, m.PlotTop - th, DefCaption(s.defY));
}

void DrawTextRotated(AxisCanvas& canvas, int x, int y, const QString& text, TDiaMode mode) {
    if (text.isEmpty()) return;
    canvas.CaptionOut(x, y, text, mode == mdNormal);
}

}  // namespace movrant
