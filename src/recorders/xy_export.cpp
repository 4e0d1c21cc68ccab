/*
 * Builds the X-Y export by converting each kept raw pair under the axes chosen now and joining the
 * lines in order.
 */
#include "recorders/xy_export.h"

#include "recorders/export_text.h"

namespace movrant::rec {

std::string XyExportLine(const XyPoint& point, const XyAxes& axes, char decimalSeparator) {
    return XyExportLine(point.RawX, axes.inputX, point.RawY, axes.inputY, axes.scales, decimalSeparator);
}

std::string XyExportText(std::span<const XyPoint> points, const XyAxes& axes, char decimalSeparator) {
    std::string text;
    // A guess at a line's length; longer lines only grow the string.
    text.reserve(points.size() * 16);
    for (const XyPoint& point : points) text += XyExportLine(point, axes, decimalSeparator);
    return text;
}

}  // namespace movrant::rec
