/*
 * Fits a straight line by ordinary least squares through gsl_fit_linear, after turning away inputs
 * for which no slope exists.
 */
#include "analysis/least_squares.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_fit.h>

#include <cmath>

#include "analysis/gsl_errors.h"

namespace movrant::analysis {

bool AllEqual(const double* x, std::size_t n) {
    for (std::size_t i = 1; i < n; ++i) {
        if (x[i] != x[0]) return false;
    }
    return true;
}

std::optional<Line> LeastSquaresLine(const double* x, const double* y, std::size_t n) {
    // With fewer than two points, or all x equal, the slope's denominator would be zero, so these
    // inputs are refused before GSL is called.
    if (n < 2 || AllEqual(x, n)) return std::nullopt;
    // The handler is switched off first, so a GSL failure comes back as a status instead of
    // aborting.
    UseGslStatusCodes();
    double c0 = 0, c1 = 0, cov00 = 0, cov01 = 0, cov11 = 0, sumsq = 0;
    if (gsl_fit_linear(x, 1, y, 1, n, &c0, &c1, &cov00, &cov01, &cov11, &sumsq) != GSL_SUCCESS) return std::nullopt;
    if (!std::isfinite(c0) || !std::isfinite(c1)) return std::nullopt;
    // GSL returns c0 as the intercept and c1 as the slope; Line stores the slope first.
    return Line{c1, c0};
}

}  // namespace movrant::analysis
