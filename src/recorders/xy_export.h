#pragma once
// The X-Y recorder's text export: one line per kept point (XyExportLine),
// the converted X and Y values of the inputs chosen now.
#include <span>
#include <string>

#include "recorders/xy_axes.h"
#include "recorders/xy_recorder.h"

namespace movrant::rec {

// The line of one kept point, ended by CR LF.
std::string XyExportLine(const XyPoint& point, const XyAxes& axes, char decimalSeparator);

// All points' lines in order; empty for no points.
std::string XyExportText(std::span<const XyPoint> points, const XyAxes& axes, char decimalSeparator);

}  // namespace movrant::rec
