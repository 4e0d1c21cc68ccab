/*
 * Estimates the slope at x0 from a least-squares line fitted to a window of at most five samples,
 * centred on the sample nearest x0.
 */
#include "analysis/slope_at.h"

#include <algorithm>
#include <cmath>

#include "analysis/least_squares.h"

namespace movrant::analysis {

Outcome<double> SlopeAt(const Series& series, double x0) {
    const std::size_t n = series.size();
    if (n < 2) return Outcome<double>::Refused("Für eine Steigung braucht es mindestens 2 Messwerte.");
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (std::fabs(series.x[i] - x0) < std::fabs(series.x[nearest] - x0)) nearest = i;
    }
    // The window is cut at the series' ends: with n = 10 and nearest = 1, it runs from 0 to 3,
    // four samples.
    const std::size_t first = nearest >= 2 ? nearest - 2 : 0;
    const std::size_t last = std::min(nearest + 2, n - 1);
    const std::optional<Line> line =
        LeastSquaresLine(series.x.data() + first, series.y.data() + first, last - first + 1);
    if (!line) {
        return Outcome<double>::Refused(
            "Die Messwerte um diese Stelle haben alle dasselbe x; eine Steigung ist dort nicht bestimmt.");
    }
    return Outcome<double>::Ok(line->slope);
}

}  // namespace movrant::analysis
