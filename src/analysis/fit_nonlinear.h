#pragma once
// The models not linear in their parameters (exponential, power, sine,
// damped sine), fitted by GSL's trust-region Levenberg–Marquardt
// (gsl_multifit_nlinear) from the starting points of fit_start_values, each
// tried in turn until one converges to an acceptable curve.
#include <vector>

#include "analysis/fit_model.h"
#include "analysis/outcome.h"
#include "analysis/series.h"

namespace movrant::analysis {

// The formula's parameters (ParameterNames order), or the German reason
// there are none: no convergence from any start, a damped oscillation that
// does not decay, or a curve further from the samples than their mean
// (which the model contains, so the iteration stopped somewhere wrong).
// For samples FitRefusal passed.
Outcome<std::vector<double>> FitNonlinearModel(const Series& series, FitModel model);

}  // namespace movrant::analysis
