#pragma once
// The least-squares line through samples, shared by the range statistics and
// the slope at a point.
#include <cstddef>
#include <optional>

namespace movrant::analysis {

struct Line {
    double slope = 0.0;
    double intercept = 0.0;
};

// Nothing for fewer than two samples or when all x are equal (the line would
// be vertical).
std::optional<Line> LeastSquaresLine(const double* x, const double* y, std::size_t n);

// True when every x equals the first.
bool AllEqual(const double* x, std::size_t n);

}  // namespace movrant::analysis
