#pragma once
// The numbers "Statistik" shows for the samples of a range.
#include <cstddef>
#include <optional>

#include "analysis/outcome.h"
#include "analysis/series.h"

namespace movrant::analysis {

struct RangeStatistics {
    std::size_t n = 0;
    double min = 0.0;     // of y
    double max = 0.0;
    double mean = 0.0;
    double stddev = 0.0;  // sample standard deviation, n - 1 in the denominator
    // The area under the curve by the trapezoid rule, sample after sample in
    // the recorded order: on X-Y a curve that runs back in x subtracts.
    double area = 0.0;
    // The slope of the least-squares line; nothing when all x are equal.
    std::optional<double> slope;
};

// Refused for fewer than two samples (no standard deviation).
Outcome<RangeStatistics> ComputeStatistics(const Series& series);

}  // namespace movrant::analysis
