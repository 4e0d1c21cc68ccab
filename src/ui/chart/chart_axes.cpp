#include "ui/chart/chart_axes.h"

#include <algorithm>
#include <exception>

#include "chart_model/axis_ruler.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

const QString kMetricsSample = QStringLiteral("W");

QString Label(const RulerTick& tick) { return QString::fromStdString(tick.label); }

int PixelX(const AxesScene& s, AxisKind kind, double x) {
    return XToPixel(s.mapping, kind, s.defX.PositionTable, x);
}

int PixelY(const AxesScene& s, AxisKind kind, double y) {
    return YToPixel(s.mapping, kind, s.defY.PositionTable, y);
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
    for (const RulerTick& tick : XLinearRuler(m.MapXmin, m.MapXmax, m.XStep)) {
        const int px = PixelX(s, AxisKind::Lin, tick.value);
        canvas.Segment(px, m.Bottom(), px, m.PlotTop);
        canvas.TextOut(px, m.Bottom() + 4, Label(tick));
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
    int labelsLeft = m.PlotLeft - tw;
    for (const RulerTick& tick : YLinearRuler(m.MapYmin, m.MapYmax, m.YStep, mdNormal)) {
        const int py = PixelY(s, AxisKind::Lin, tick.value);
        const QString label = Label(tick);
        canvas.Segment(m.PlotLeft, py, m.Right(), py);
        canvas.TextOut(m.PlotLeft - tw, py, label);
        labelsLeft = std::min(labelsLeft, LabelLeft(canvas, m.PlotLeft - tw, label));
    }
    canvas.Segment(m.PlotLeft, m.PlotTop, m.PlotLeft, m.Bottom());
    DrawTurnedYCaption(canvas, s, m.PlotLeft - 2 * th, labelsLeft);
}

void DrawYLinAxis05(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int tw = canvas.TextWidth(kMetricsSample);
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    for (const RulerTick& tick : YLinearRuler(m.MapYmin, m.MapYmax, m.YStep, md05)) {
        const int py = PixelY(s, AxisKind::Lin, tick.value);
        canvas.Segment(m.PlotLeft, py, m.Right(), py);
        canvas.TextOut(m.PlotLeft - tw, py - th / 2, Label(tick));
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
    const LogRuler ruler = XLogRuler(m.MapXmin, m.MapXmax);
    for (const RulerDecade& decade : ruler.decades) {
        canvas.TextOut(PixelX(s, AxisKind::Log, decade.tick.value), m.Bottom() + th / 2, Label(decade.tick));
        for (const double v : decade.lines) {
            const int px = PixelX(s, AxisKind::Log, v);
            canvas.Segment(px, m.Bottom(), px, m.PlotTop);
        }
    }
    canvas.TextOut(m.Right(), m.Bottom() + 8, Label(ruler.end));
    canvas.Segment(m.PlotLeft, m.Bottom(), m.Right(), m.Bottom());
    canvas.TextOut(m.PlotLeft + m.PlotWidth / 2, m.Bottom() + 2 * th, s.captionX);
}

void DrawYLogAxis(AxisCanvas& canvas, const AxesScene& s) {
    const ChartMapping& m = s.mapping;
    const int th = canvas.TextHeight(kMetricsSample);
    canvas.SetTextAlign(TextAlign::RightBaseline);
    const LogRuler ruler = YLogRuler(m.MapYmin, m.MapYmax);
    const QString endLabel = Label(ruler.end);
    int labelsLeft = LabelLeft(canvas, m.PlotLeft - 4, endLabel);
    for (const RulerDecade& decade : ruler.decades)
        labelsLeft = std::min(labelsLeft, LabelLeft(canvas, m.PlotLeft - 4, Label(decade.tick)));
    for (const RulerDecade& decade : ruler.decades) {
        canvas.TextOut(m.PlotLeft - 4, PixelY(s, AxisKind::Log, decade.tick.value) + 4, Label(decade.tick));
        for (const double v : decade.lines) {
            const int py = PixelY(s, AxisKind::Log, v);
            canvas.Segment(m.PlotLeft, py, m.Right(), py);
        }
    }
    canvas.TextOut(m.PlotLeft - 4, m.PlotTop + 4, endLabel);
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
