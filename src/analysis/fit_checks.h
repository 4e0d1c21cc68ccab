#pragma once
// Whether a model can be fitted to the samples at all, decided before any
// number is computed.
#include <optional>
#include <string>

#include "analysis/fit_model.h"
#include "analysis/series.h"

namespace movrant::analysis {

// The German reason the fit is undefined, or nothing: no samples, not more
// samples than parameters (without one to spare there is no standard error),
// all x equal, fewer distinct x than parameters, x ≤ 0 for the power law.
std::optional<std::string> FitRefusal(const Series& series, FitModel model);

// „Parabel“: the model's title in German quotation marks, for messages.
std::string QuotedTitle(FitModel model);

}  // namespace movrant::analysis
