#pragma once
// Value-to-pixel mapping of the chart: the plot rectangle, the ranges in
// force and the three axis kinds. Kept free of Qt so tests reach every figure
// directly and the widget only delegates.
#include <array>
#include <cstdint>

#include "definitions/sensor_definition.h"
#include "chart_model/chart_types.h"

namespace movrant {

// Pixels between the client edges and the plot rectangle.
inline constexpr int kMarginLeft = 60;
inline constexpr int kMarginTop = 30;
inline constexpr int kMarginRight = 30;
inline constexpr int kMarginBottom = 50;

// Offsets from the plot's origin are held within this many pixels: far beyond
// any screen, yet small enough that marker and line arithmetic cannot
// overflow an int. Values mapped further away (a sample off the scale by a
// factor of tens of thousands, an infinite value) end up on that edge.
inline constexpr int kPixelReach = 1 << 24;

using PositionTable = std::array<std::int32_t, kTableSize>;

// The ranges and tick steps as the owner set them (the chart's properties).
struct ChartRanges {
    double Xmin = 0;
    double Xmax = 100;
    double Xdiv = 0;
    double Ymin = 0;
    double Ymax = 100;
    double Ydiv = 0;
};

// What the last paint left for mapping and axis drawing. The plot rectangle
// follows every paint; ranges and steps only a paint with valid ranges, so
// drawing between paints keeps the last picture's scale. All zero before the
// first paint.
struct ChartMapping {
    int PlotLeft = 0;
    int PlotTop = 0;
    int PlotWidth = 0;
    int PlotHeight = 0;
    double MapXmin = 0;
    double MapXmax = 0;
    double MapYmin = 0;
    double MapYmax = 0;
    double XStep = 0;
    double YStep = 0;

    int Bottom() const { return PlotTop + PlotHeight; }  // row of the plot's bottom edge
    int Right() const { return PlotLeft + PlotWidth; }   // column of its right edge
};

// First step of every paint. A chart drawn larger for a projector keeps its
// labels clear with margins grown by `scale`, to the nearest pixel.
void SetPlotRect(ChartMapping& mapping, int clientWidth, int clientHeight, double scale = 1.0);

// Takes the ranges and steps into the mapping if they can be drawn: both
// ranges rising, and both minima positive when the type has a LOG axis (also
// the minimum of the linear axis). Returns false and leaves the mapping's
// ranges and steps untouched otherwise.
bool AdoptValidRanges(ChartMapping& mapping, const ChartRanges& ranges, TDiaType type);

// Fraction of the axis length at which `value` lies (0 at the minimum, 1 at
// the maximum, outside 0..1 beyond them). A value without a position gives a
// defined answer instead of NaN: NaN, or a range that has no mapping yet
// (before the first valid paint, or a LOG axis on stale non-positive
// ranges), gives 0; a value <= 0 on a LOG axis lies below every positive
// value and gives minus infinity.
double AxisFraction(AxisKind kind, double value, double min, double max, const PositionTable& positions);

// Nearest pixel (halves to even) of a pixel position or offset, held within
// kPixelReach; NaN gives 0.
int RoundPixel(double offset);

// Pixel column of x and pixel row of y (larger values lie higher).
int XToPixel(const ChartMapping& mapping, AxisKind kind, const PositionTable& positions, double x);
int YToPixel(const ChartMapping& mapping, AxisKind kind, const PositionTable& positions, double y);

}  // namespace movrant
