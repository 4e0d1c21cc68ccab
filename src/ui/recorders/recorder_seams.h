#pragma once
// What the window hands to each recorder page's controller, the same for
// all three, and the chart as the recorders draw into it.
#include <QColor>

#include <functional>

#include "hardware/core/clock.h"
#include "recorders/chart_value.h"
#include "recorders/reading_source.h"
#include "recorders/xy_recorder.h"

class QWidget;
class TDefDiagram;

namespace movrant::ui {

class BoardSetUp;

// Draws into a chart in the colour of each pen at the moment of drawing, so
// a pen changed during a sweep is used from the next segment on; the X-Y
// cursor goes on in exclusive-or. The pen is left in copy mode, so paints
// always find it there; only the drawn pixels go to the screen.
class ChartSegmentSink final : public rec::XyCursorSink {
public:
    ChartSegmentSink(TDefDiagram* chart, std::function<QColor(int pen)> penColor)
        : chart_(chart), penColor_(std::move(penColor)) {}
    void DrawSegment(int pen, double x1, double y1, double x2, double y2) override;
    void ToggleCursor(rec::XyChartPoint point) override;

private:
    TDefDiagram* chart_;
    std::function<QColor(int)> penColor_;
};

struct RecorderEnvironment {
    // The board in force (rec::BoardReadings in the window) and the clock
    // of the sweeps (rec::LayerClock).
    rec::ReadingSource* board = nullptr;
    hw::Clock* clock = nullptr;
    // The board set-up in force: its counts per volt convert every reading,
    // and each controller answers a new one with its own axis set-up.
    BoardSetUp* boardSetUp = nullptr;
    // The definitions of the inputs whose meters show one, null for the
    // others, as they stand at the moment of asking.
    std::function<rec::ShownDefinitions()> definitions;
    // The drop to the simulation after a failed reading (NoHardClick).
    std::function<void()> noHard;
    // The window pictured by "Kopieren als Bild".
    QWidget* window = nullptr;

    // How readings convert now.
    rec::InputScales Scales() const;
};

// The user's decimal separator for exports and labels: the one of the
// locale in force.
char ExportDecimalSeparator();

}  // namespace movrant::ui
