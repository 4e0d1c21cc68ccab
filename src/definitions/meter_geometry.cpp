/*
 * Works out the needle meter's layout from its width and height using integer division only, and
 * turns an angle and a radius factor into a point relative to the pivot.
 */
#include "definitions/meter_geometry.h"

#include <cmath>
#include <numbers>

#include "common/rounding.h"

namespace movrant {

MeterGeometry MeterGeometry::For(int width, int height) {
    MeterGeometry g;
    g.width = width;
    g.height = height;
    // For 200 by 100, the side is 150, bandTop is 75, the inset is 37, the pivot is at (100, 113)
    // and the radius is 98.
    g.side = (width + height) / 2;
    g.bandTop = (5 * g.side) / 10;
    g.inset = (g.side - g.bandTop) / 2;
    g.pivot = {width / 2, g.side - g.inset};
    g.radius = (9 * g.side) / 10 - g.inset;
    return g;
}

MeterPoint MeterGeometry::At(double angleDegrees, double factor) const {
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return {pivot.x - RoundHalfEven32(factor * radius * std::cos(a)),
            pivot.y - RoundHalfEven32(factor * radius * std::sin(a))};
}

}  // namespace movrant
