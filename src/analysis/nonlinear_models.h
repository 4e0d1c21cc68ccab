#pragma once
// The four iterative models in the form the iteration works in, and the way
// back to the formulas' parameters. The iteration sees u = (x − shift)/scale
// instead of x, so that its parameters are of order one whatever the units
// and the offset of x (a recording from t = 1000 s to 1010 s would otherwise
// ask for A ≈ e^1000 in y = A·e^(−C·t) + B):
//
//   exponential   a·e^(−c·u) + b            θ = (a, c, b)        u over [0, 1]
//   power         a·u^B                     θ = (a, B)           u = x / geometric mean of x
//   sine          a·sin(w·u + φ) + d        θ = (a, w, φ, d)     u over [0, 1]
//   damped sine   a·e^(−k·u)·sin(w·u + φ) + d   θ = (a, k, w, φ, d)  u over [0, 1]
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/fit_model.h"
#include "analysis/outcome.h"
#include "analysis/series.h"

namespace movrant::analysis {

// u = (x − shift) / scale.
struct Frame {
    double shift = 0.0;
    double scale = 1.0;
    double U(double x) const { return (x - shift) / scale; }
};

// The frame of the model for these samples (x > 0 for the power law).
Frame FrameFor(FitModel model, const Series& series);

// The number of parameters θ has (the same as the formula's).
std::size_t InternalParameterCount(FitModel model);

// The model's value at u, and its derivatives by θ into `gradient` when not empty.
double InternalValue(FitModel model, std::span<const double> theta, double u, std::span<double> gradient);

// θ back to the formula's parameters (ParameterNames order), with the sine's
// constraints A ≥ 0, B > 0, 0 ≤ C < 2π brought about by equivalent
// rewriting. Refused when no equivalent parameters meet the constraints
// (the damped sine's T > 0 for an oscillation that does not decay).
Outcome<std::vector<double>> PublicParameters(FitModel model, const Frame& frame, std::span<const double> theta);

}  // namespace movrant::analysis
