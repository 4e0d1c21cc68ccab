#pragma once
// Fits a model to the samples of a range: the linear models in closed form,
// the others by trust-region Levenberg–Marquardt from starting values taken
// from the data. A fit that is undefined for the samples (too few, all x
// equal, a power law over x ≤ 0), that does not converge, or whose parameters
// the data cannot tell apart is refused with a German message: there is no
// "best effort" curve.
#include "analysis/fit_model.h"
#include "analysis/fit_result.h"
#include "analysis/outcome.h"
#include "analysis/series.h"

namespace movrant::analysis {

Outcome<FitResult> FitCurve(const Series& series, FitModel model);

}  // namespace movrant::analysis
