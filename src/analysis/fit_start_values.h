#pragma once
// Where the iteration of an exponential, power, sine or damped-sine fit
// starts, taken from the samples themselves. Each model is linear in all
// parameters but one or two; those few are searched on a grid (or read off a
// periodogram), the linear ones solved exactly for each grid point, and the
// points with the smallest squared residuals are the starts:
//
// - exponential a·e^(−c·u) + b: c on a logarithmic grid of both signs
//   (decay and growth, from 5 % to e^50 change over the range), a and b by
//   least squares for each;
// - power a·u^B: B on a grid from −6 to 6 and the slope of the log–log line
//   through the samples of the prevailing sign, a by least squares;
// - sine a·sin(w·u + φ) + d: w from the highest peaks of the periodogram of
//   the samples resampled evenly (zero-padded FFT, peak interpolated), tried
//   also half a bin either side; a, φ, d from the least squares of
//   p·sin(w·u) + q·cos(w·u) + d;
// - damped sine: the same frequencies, the decay k on a grid from 0.05 to 12.8
//   per range, a, φ, d by least squares.
//
// Grids run on at most 1024 evenly chosen samples, the oscillating models'
// on more where a cycle would otherwise get fewer than 16 (a coarser choice
// could alias).
#include <span>
#include <vector>

#include "analysis/fit_model.h"

namespace movrant::analysis {

// Starting points θ (nonlinear_models.h) for samples (u, y) in the model's
// frame, most promising first; at most three.
std::vector<std::vector<double>> StartingPoints(FitModel model, std::span<const double> u, std::span<const double> y);

// The angular frequencies w (in u) of the `count` highest periodogram peaks
// of samples with u over [0, 1], highest first; half a cycle over the range at
// least.
std::vector<double> PeriodogramPeaks(std::span<const double> u, std::span<const double> y, std::size_t count);

}  // namespace movrant::analysis
