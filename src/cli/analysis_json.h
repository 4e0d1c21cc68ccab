#pragma once
// "movrant-cli fit --json" and "stats --json": one object on one line, every
// number at full double precision (the shortest text that reads back as the
// same double), null for a number that is not defined.
#include <optional>
#include <string>

#include "analysis/fit_result.h"
#include "analysis/statistics.h"

namespace movrant::cli {

// {"model": "exponential", "n": 500, "parameters": {"A": …, "B": …, "C": …},
//  "errors": {"A": …, …}, "r2": …, "rmse": …}
std::string FitJson(const analysis::FitResult& fit);

// {"n": …, "min": …, "max": …, "mean": …, "stddev": …, "area": …, "slope": …}
// and "slope_at": … when given.
std::string StatisticsJson(const analysis::RangeStatistics& stats, std::optional<double> slopeAt);

}  // namespace movrant::cli
