#pragma once
// A fitted curve with the numbers that say how well it is known.
#include <cstddef>
#include <vector>

#include "analysis/fit_model.h"

namespace movrant::analysis {

struct FitResult {
    FitModel model = FitModel::kLinear;
    // In the order of ParameterNames(model).
    std::vector<double> parameters;
    // The standard error of each parameter: the square root of the diagonal of
    // the covariance, scaled by the residual variance with n − p degrees of freedom.
    std::vector<double> errors;
    // 1 − SS_res/SS_tot with SS_tot about the mean of y, the same for every
    // model so that they compare (it can be negative for y = A·x and
    // y = A·x^B, which need not pass the mean). NaN when all y are equal.
    double r2 = 0.0;
    // sqrt(SS_res / n).
    double rmse = 0.0;
    std::size_t n = 0;

    // The fitted curve at x, for drawing it.
    double ValueAt(double x) const { return ModelValue(model, parameters, x); }
};

}  // namespace movrant::analysis
