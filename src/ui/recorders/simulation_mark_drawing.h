#pragma once
// The mark a recorder chart shows where a recording went on with simulated
// values because the board was lost: "Simulation ab hier" beside a dashed
// vertical line at that time on a sweep, beside a ring round that point on
// the X-Y chart. Drawn into the chart's picture like the traces, after them,
// so a repaint and "Kopieren als Bild" show it; the text export knows
// nothing of it.
#include <QString>

class TDefDiagram;

namespace movrant::ui {

inline const QString kSimulationMarkText = QStringLiteral("Simulation ab hier");

// At `seconds` on the time axis, across the whole plot height.
void DrawSimulationFromTime(TDefDiagram& chart, double seconds);

// Round the point at chart values (x, y).
void DrawSimulationFromPoint(TDefDiagram& chart, double x, double y);

}  // namespace movrant::ui
