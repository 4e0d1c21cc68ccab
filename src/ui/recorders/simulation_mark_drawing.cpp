#include "ui/recorders/simulation_mark_drawing.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

#include "ui/chart/def_diagram.h"

namespace movrant::ui {
namespace {

// In the chart's text colour, which the user keeps readable on the chart's
// background; a chart without text colour still needs the mark.
QColor MarkColour(const TDefDiagram& chart) {
    return chart.ColorText().isValid() ? chart.ColorText() : chart.palette().color(QPalette::WindowText);
}

// Lengths grow with the chart's scale, like its texts.
int Scaled(const TDefDiagram& chart, int designed) {
    return static_cast<int>(std::lround(designed * chart.Scale()));
}

// The pen, mode, text colour and alignment the owner left on the canvas come
// back afterwards: the X-Y cursor and the traces rely on them.
class CanvasState {
public:
    explicit CanvasState(ChartCanvas& canvas)
        : canvas_(canvas),
          pen_(canvas.PenColor()),
          mode_(canvas.GetPenMode()),
          font_(canvas.FontColor()),
          align_(canvas.GetTextAlign()) {}
    ~CanvasState() {
        canvas_.SetPenColor(pen_);
        canvas_.SetPenMode(mode_);
        canvas_.SetFontColor(font_);
        canvas_.SetTextAlign(align_);
    }
    CanvasState(const CanvasState&) = delete;
    CanvasState& operator=(const CanvasState&) = delete;

private:
    ChartCanvas& canvas_;
    QColor pen_;
    PenMode mode_;
    QColor font_;
    TextAlign align_;
};

// The text beside (x, y): right of it where it fits before the plot's right
// edge, else left of it.
void Label(TDefDiagram& chart, int x, int y) {
    ChartCanvas& canvas = chart.GetCanvas();
    const int gap = Scaled(chart, 4);
    const int width = canvas.TextWidth(kSimulationMarkText);
    const bool right = x + gap + width <= chart.Mapping().Right();
    canvas.SetTextAlign(TextAlign::TopLeft);
    canvas.TextOut(right ? x + gap : x - gap - width, y, kSimulationMarkText);
}

}  // namespace

void DrawSimulationFromTime(TDefDiagram& chart, double seconds) {
    ChartCanvas& canvas = chart.GetCanvas();
    const CanvasState keep(canvas);
    const movrant::ChartMapping& m = chart.Mapping();
    const int x = std::clamp(chart.XToPixel(seconds), m.PlotLeft, m.Right());
    const QColor colour = MarkColour(chart);
    canvas.SetPenMode(PenMode::Copy);
    canvas.SetPenColor(colour);
    canvas.SetFontColor(colour);
    // Dashed, so it does not read as a grid line or a trace.
    const int dash = Scaled(chart, 6);
    for (int width = 0; width < chart.TracePenWidth(); ++width)
        for (int y = m.PlotTop; y < m.Bottom(); y += 2 * dash)
            canvas.Segment(x + width, y, x + width, std::min(y + dash, m.Bottom()));
    Label(chart, x + chart.TracePenWidth() - 1, m.PlotTop + Scaled(chart, 2));
    chart.update();
}

void DrawSimulationFromPoint(TDefDiagram& chart, double x, double y) {
    ChartCanvas& canvas = chart.GetCanvas();
    const CanvasState keep(canvas);
    const int px = chart.XToPixel(x);
    const int py = chart.YToPixel(y);
    const QColor colour = MarkColour(chart);
    canvas.SetPenMode(PenMode::Copy);
    canvas.SetPenColor(colour);
    canvas.SetFontColor(colour);
    // A square ring, clear of the cursor's marker.
    const int r = Scaled(chart, 8);
    for (int width = 0; width < chart.TracePenWidth(); ++width) {
        const int q = r + width;
        canvas.Segment(px - q, py - q, px + q, py - q);
        canvas.Segment(px + q, py - q, px + q, py + q);
        canvas.Segment(px + q, py + q, px - q, py + q);
        canvas.Segment(px - q, py + q, px - q, py - q);
    }
    Label(chart, px + r, py - r - canvas.TextHeight(kSimulationMarkText));
    chart.update();
}

}  // namespace movrant::ui
