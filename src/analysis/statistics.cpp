/*
 * Computes a range's statistics: GSL gives the minimum, maximum, mean and sample standard
 * deviation of y, a trapezoid sum gives the area, and the least-squares line gives the slope.
 */
#include "analysis/statistics.h"

#include <gsl/gsl_statistics_double.h>

#include <string>

#include "analysis/gsl_errors.h"
#include "analysis/least_squares.h"

namespace movrant::analysis {

Outcome<RangeStatistics> ComputeStatistics(const Series& series) {
    const std::size_t n = series.size();
    if (n == 0) return Outcome<RangeStatistics>::Refused("Im Bereich liegen keine Messwerte.");
    if (n < 2) {
        return Outcome<RangeStatistics>::Refused(
            "Im Bereich liegt nur ein Messwert; die Statistik braucht mindestens 2.");
    }
    UseGslStatusCodes();
    const double* x = series.x.data();
    const double* y = series.y.data();
    RangeStatistics s;
    s.n = n;
    gsl_stats_minmax(&s.min, &s.max, y, 1, n);
    s.mean = gsl_stats_mean(y, 1, n);
    s.stddev = gsl_stats_sd_m(y, 1, n, s.mean);
    // Each trapezoid is the x step times the mean of its two y values: x = 0, 2 with y = 1, 3 adds
    // 2 · 2 = 4.
    for (std::size_t i = 1; i < n; ++i) s.area += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) / 2.0;
    if (const std::optional<Line> line = LeastSquaresLine(x, y, n)) s.slope = line->slope;
    return Outcome<RangeStatistics>::Ok(s);
}

}  // namespace movrant::analysis
