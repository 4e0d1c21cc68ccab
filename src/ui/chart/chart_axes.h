#pragma once
// The chart's own picture: grid lines, tick labels, axis lines and captions
// of LIN, LOG and DEF axes, drawn on the mapping of the current paint. Where
// the ticks lie and what they read comes from chart_model's rulers; these
// routines only place it.
#include <QString>

#include "definitions/sensor_definition.h"
#include "ui/chart/axis_canvas.h"
#include "chart_model/chart_mapping.h"
#include "chart_model/chart_types.h"

namespace movrant {

// Everything the axis routines read besides the canvas.
struct AxesScene {
    const ChartMapping& mapping;
    TDiaType type;
    TDiaMode mode;
    QString captionX;
    QString captionY;
    const SensorDefinition& defX;
    const SensorDefinition& defY;
};

// The X routine, then the Y routine, by the type's axis kinds. Any exception
// while drawing is swallowed: what was drawn stays, the paint goes on.
void DrawAxes(AxisCanvas& canvas, const AxesScene& scene);

void DrawXLinAxis(AxisCanvas& canvas, const AxesScene& scene);
void DrawYLinAxis(AxisCanvas& canvas, const AxesScene& scene);  // hands over to DrawYLinAxis05 in md05
void DrawYLinAxis05(AxisCanvas& canvas, const AxesScene& scene);
void DrawXLogAxis(AxisCanvas& canvas, const AxesScene& scene);
void DrawYLogAxis(AxisCanvas& canvas, const AxesScene& scene);
void DrawXDefAxis(AxisCanvas& canvas, const AxesScene& scene);
void DrawYDefAxis(AxisCanvas& canvas, const AxesScene& scene);

// The Y caption: turned to read upwards in mdNormal, horizontal in md05,
// with the canvas's current alignment. An empty text draws nothing.
void DrawTextRotated(AxisCanvas& canvas, int x, int y, const QString& text, TDiaMode mode);

}  // namespace movrant
