#pragma once
// Where the axis texts of a chart land, measured with the chart's own font:
// the axis routines draw on a recording canvas that answers with real text
// metrics, and each text's box follows from its reference point, alignment
// and turn as the chart's canvas places it. Labels count by their ink, so
// their padding spaces do not make neighbours collide.
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <vector>

#include "recording_canvas.h"
#include "ui/chart/chart_axes.h"

namespace movrant::chart_test {

class MeasuringCanvas : public RecordingCanvas {
public:
    explicit MeasuringCanvas(const QFont& font) : metrics(font) {}
    int TextWidth(const QString& text) const override { return metrics.horizontalAdvance(text); }
    int TextHeight(const QString&) const override { return metrics.height(); }

    QFontMetrics metrics;
};

struct TextBox {
    QString text;
    QRect box;
    bool turned;
};

inline QRect BoxOf(const DrawnText& t, const QFontMetrics& metrics) {
    const QString text = QString::fromStdString(t.text).trimmed();
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    int left = 0;
    int top = 0;
    switch (t.align) {
        case TextAlign::TopLeft: break;
        case TextAlign::TopCenter: left = -w / 2; break;
        case TextAlign::RightBaseline: left = -w; top = -metrics.ascent(); break;
        case TextAlign::BottomCenter: left = -w / 2; top = -h; break;
        case TextAlign::BottomRight: left = -w; top = -h; break;
    }
    if (!t.turned) return QRect(t.x + left, t.y + top, w, h);
    // Turned 90 degrees counter-clockwise about the reference point:
    // (dx, dy) goes to (dy, -dx).
    return QRect(t.x + top, t.y - (left + w), h, w);
}

// Every text the axis routines of `scene` draw, with its box.
inline std::vector<TextBox> AxisTextBoxes(const QFont& font, const AxesScene& scene) {
    MeasuringCanvas canvas(font);
    DrawAxes(canvas, scene);
    std::vector<TextBox> boxes;
    for (const DrawnText& t : canvas.texts)
        boxes.push_back({QString::fromStdString(t.text), BoxOf(t, canvas.metrics), t.turned});
    return boxes;
}

}  // namespace movrant::chart_test
