#pragma once
// The slope of a curve at a point x0 (a tangent read off a recording): the
// least-squares line through the sample nearest x0 and two samples on each
// side of it in the recorded order, fewer at the ends.
#include "analysis/outcome.h"
#include "analysis/series.h"

namespace movrant::analysis {

// Of samples equally near x0, the first in order counts. Refused for fewer
// than two samples, or when the samples around x0 all have the same x.
Outcome<double> SlopeAt(const Series& series, double x0);

}  // namespace movrant::analysis
