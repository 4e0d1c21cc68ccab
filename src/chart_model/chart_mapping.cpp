/*
 * Maps data values to pixel positions of the chart. SetPlotRect fixes the plot rectangle from the
 * client size, and AdoptValidRanges takes in ranges only when they can be drawn. XToPixel and
 * YToPixel turn a value into an axis fraction through AxisFraction, then into a held pixel offset
 * through RoundPixel. The ChartMapping they share is filled by the first two functions and read by
 * the pixel functions.
 */
#include "chart_model/chart_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/rounding.h"

namespace movrant {

void SetPlotRect(ChartMapping& mapping, int clientWidth, int clientHeight, double scale) {
    // Each margin is the designed pixel count times scale, rounded to the nearest pixel: at scale
    // 1.5 the left margin of 60 becomes 90, and the width loses 90 + 45.
    const auto margin = [scale](int designed) { return static_cast<int>(std::lround(designed * scale)); };
    mapping.PlotLeft = margin(kMarginLeft);
    mapping.PlotTop = margin(kMarginTop);
    mapping.PlotWidth = clientWidth - mapping.PlotLeft - margin(kMarginRight);
    mapping.PlotHeight = clientHeight - mapping.PlotTop - margin(kMarginBottom);
}

bool AdoptValidRanges(ChartMapping& mapping, const ChartRanges& ranges, TDiaType type) {
    // A tick step of 0 or below falls back to a tenth of the range, so 0..100 gives 10.
    const double xStep = ranges.Xdiv > 0 ? ranges.Xdiv : (ranges.Xmax - ranges.Xmin) / 10;
    const double yStep = ranges.Ydiv > 0 ? ranges.Ydiv : (ranges.Ymax - ranges.Ymin) / 10;
    // Written as negated comparisons so that NaN ranges count as invalid.
    if (!(ranges.Xmax > ranges.Xmin) || !(ranges.Ymax > ranges.Ymin)) return false;
    if (HasLogAxis(type) && (!(ranges.Xmin > 0) || !(ranges.Ymin > 0))) return false;
    mapping.MapXmin = ranges.Xmin;
    mapping.MapXmax = ranges.Xmax;
    mapping.MapYmin = ranges.Ymin;
    mapping.MapYmax = ranges.Ymax;
    mapping.XStep = xStep;
    mapping.YStep = yStep;
    return true;
}

double AxisFraction(AxisKind kind, double value, double min, double max, const PositionTable& positions) {
    if (std::isnan(value)) return 0;
    double t = 0;
    switch (kind) {
        case AxisKind::Lin:
            if (!(max > min)) return 0;
            t = (value - min) / (max - min);
            break;
        case AxisKind::Log:
            if (!(min > 0) || !(max > min)) return 0;
            if (!(value > 0)) return -std::numeric_limits<double>::infinity();
            // On a LOG axis with min 1 and max 1000, the value 10 gives log10(10) / log10(1000) =
            // 1/3.
            t = std::log10(value / min) / std::log10(max / min);
            break;
        case AxisKind::Def:
            // Only the low 8 bits of the rounded reading count: 256 is 0, -1 is 255.
            t = positions[static_cast<std::size_t>(RoundHalfEven(value) & 0xFF)] / 1000.0;
            break;
    }
    return std::isnan(t) ? 0 : t;  // infinite range with an infinite value
}

int RoundPixel(double offset) {
    if (std::isnan(offset)) return 0;
    return RoundHalfEven32(std::clamp(offset, -double{kPixelReach}, double{kPixelReach}));
}

int XToPixel(const ChartMapping& mapping, AxisKind kind, const PositionTable& positions, double x) {
    const double t = AxisFraction(kind, x, mapping.MapXmin, mapping.MapXmax, positions);
    return mapping.PlotLeft + RoundPixel(mapping.PlotWidth * t);
}

int YToPixel(const ChartMapping& mapping, AxisKind kind, const PositionTable& positions, double y) {
    const double t = AxisFraction(kind, y, mapping.MapYmin, mapping.MapYmax, positions);
    // Rows grow downward, so the fraction is subtracted from the bottom edge, and t = 1 lands on
    // PlotTop.
    return mapping.Bottom() - RoundPixel(mapping.PlotHeight * t);
}

}  // namespace movrant
