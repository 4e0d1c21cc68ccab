#pragma once
// A fit as German text: the label box on the chart and the command line's
// text output share it.
#include <string>
#include <vector>

#include "analysis/fit_result.h"

namespace movrant::analysis {

// The label's lines: the formula with the fitted numbers, each parameter
// with its standard error, then R²:
//
//   y = 2,503·e^(−0,4987·x) + 0,1021
//   A = 2,503 ± 0,012
//   B = 0,1021 ± 0,0040
//   C = 0,4987 ± 0,0031
//   R² = 0,9987
//
// Numbers are rounded to their error's second significant digit, in the
// formula too, with `separator` as the decimal separator.
std::vector<std::string> FitLabelLines(const FitResult& fit, char separator);

// The lines joined by '\n'.
std::string FitLabelText(const FitResult& fit, char separator);

}  // namespace movrant::analysis
