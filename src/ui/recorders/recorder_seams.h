#pragma once
// What the window hands to a recorder page's controller: the board, the
// clock, the chart as a segment sink, and the window-side facts a recorder
// reads at the moment it needs them.
#include <QColor>

#include <functional>

#include "hardware/core/clock.h"
#include "recorders/chart_value.h"
#include "recorders/reading_source.h"
#include "recorders/segment_sink.h"

class QWidget;
class TDefDiagram;

namespace movrant::ui {

// Draws into a chart in the colour of each pen at the moment of drawing, so
// a pen changed during a sweep is used from the next segment on.
class ChartSegmentSink final : public rec::SegmentSink {
public:
    ChartSegmentSink(TDefDiagram* chart, std::function<QColor(int pen)> penColor)
        : chart_(chart), penColor_(std::move(penColor)) {}
    void DrawSegment(int pen, double x1, double y1, double x2, double y2) override;

private:
    TDefDiagram* chart_;
    std::function<QColor(int)> penColor_;
};

struct RecorderEnvironment {
    rec::ReadingSource* board = nullptr;
    hw::Clock* clock = nullptr;
    // CountsPerVolt and the definitions of the inputs whose meters show one.
    std::function<rec::InputScales()> scales;
    // The drop to the simulation after a failed reading (NoHardClick).
    std::function<void()> noHard;
    // The window pictured by "Kopieren als Bild".
    QWidget* window = nullptr;
};

// The user's decimal separator for exports: the one of the locale in force.
char ExportDecimalSeparator();

}  // namespace movrant::ui
