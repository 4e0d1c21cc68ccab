#pragma once
// The models linear in their parameters, fitted in closed form by GSL:
// y = m·x + b (gsl_fit_linear), y = A·x (gsl_fit_mul), y = A·x² + B·x + C
// (gsl_multifit_linear). Their covariance is GSL's: s²·(XᵀX)⁻¹ with
// s² = SS_res / (n − p).
#include <optional>
#include <vector>

#include "analysis/fit_model.h"
#include "analysis/series.h"

namespace movrant::analysis {

struct ParameterEstimate {
    std::vector<double> parameters;
    std::vector<double> errors;
};

bool IsLinearModel(FitModel model);

// For a model IsLinearModel and samples FitRefusal passed. Nothing when GSL
// reports a failure.
std::optional<ParameterEstimate> FitLinearModel(const Series& series, FitModel model);

}  // namespace movrant::analysis
