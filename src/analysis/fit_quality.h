#pragma once
// How well a curve with given parameters fits the samples, and how well the
// samples determine its parameters.
#include <optional>
#include <span>
#include <vector>

#include "analysis/fit_model.h"
#include "analysis/series.h"

namespace movrant::analysis {

struct FitQuality {
    double ssRes = 0.0;  // sum of squared residuals
    double r2 = 0.0;     // 1 − SS_res/SS_tot; NaN when all y are equal
    double rmse = 0.0;   // sqrt(SS_res / n)
};

FitQuality MeasureFit(const Series& series, FitModel model, std::span<const double> parameters);

// The standard error of each parameter from the model's derivatives at
// `parameters`: the square roots of the diagonal of s²·(JᵀJ)⁻¹ with
// s² = SS_res / (n − p). J's columns are scaled to length 1 before the
// decomposition, so parameters of very different sizes do not count as
// dependent. Nothing when the parameters cannot be told apart from the
// samples (JᵀJ singular) or a number is not finite.
std::optional<std::vector<double>> StandardErrors(const Series& series, FitModel model,
                                                  std::span<const double> parameters, double ssRes);

}  // namespace movrant::analysis
