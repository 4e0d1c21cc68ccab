/*
 * Carries the four iterative models between x and the internal coordinate u. FrameFor picks the
 * shift and scale from the samples. InternalValue evaluates the model and its gradient by θ at a
 * single u for the iteration. PublicParameters turns a fitted θ back into the formula's parameters
 * in x. The Frame passed to PublicParameters must be the one FrameFor gave for the samples that
 * were fitted, or the conversion undoes the wrong scaling.
 */
#include "analysis/nonlinear_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/fit_checks.h"

namespace movrant::analysis {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A·sin(B·x + C) with A ≥ 0, B > 0, 0 ≤ C < 2π, the same curve.
void NormalizeSine(double& a, double& b, double& c) {
    // For example, b = −2 and c = 0,5 become b = 2 and c = π − 0,5.
    if (b < 0.0) {  // sin(−|B|x + C) = sin(|B|x + π − C)
        b = -b;
        c = std::numbers::pi - c;
    }
    if (a < 0.0) {  // −sin(φ) = sin(φ + π)
        a = -a;
        c += std::numbers::pi;
    }
    // fmod keeps the sign of c, so a negative remainder is shifted up by 2π.
    c = std::fmod(c, kTwoPi);
    if (c < 0.0) c += kTwoPi;
    if (c >= kTwoPi) c = 0.0;  // fmod of a value just below 0 rounds up to 2π
}

}  // namespace

Frame FrameFor(FitModel model, const Series& series) {
    // For the power law the shift is 0 and the scale is the geometric mean, exp(mean of ln x),
    // which needs every x > 0. For example, x = 1 and 100 give a scale of 10, and u = 0,1 and 10.
    if (model == FitModel::kPower) {
        double logSum = 0.0;
        for (const double x : series.x) logSum += std::log(x);
        return {0.0, std::exp(logSum / static_cast<double>(series.size()))};
    }
    // The other models shift by the smallest x and scale by the range, so u runs from 0 to 1; this
    // needs at least one sample.
    const auto [lo, hi] = std::minmax_element(series.x.begin(), series.x.end());
    return {*lo, *hi - *lo};
}

std::size_t InternalParameterCount(FitModel model) { return ParameterCount(model); }

double InternalValue(FitModel model, std::span<const double> t, double u, std::span<double> g) {
    switch (model) {
    case FitModel::kExponential: {
        // θ = (a, c, b): t[1] is the rate in the exponent and t[2] the offset.
        const double e = std::exp(-t[1] * u);
        if (!g.empty()) {
            g[0] = e;
            g[1] = -t[0] * u * e;
            g[2] = 1.0;
        }
        return t[0] * e + t[2];
    }
    case FitModel::kPower: {
        // u^B is computed as e^(B·ln u), which reuses ln u for the derivative by B; u must be
        // positive.
        const double lu = std::log(u);
        const double pb = std::exp(t[1] * lu);
        if (!g.empty()) {
            g[0] = pb;
            g[1] = t[0] * pb * lu;
        }
        return t[0] * pb;
    }
    case FitModel::kSine: {
        const double s = std::sin(t[1] * u + t[2]);
        if (!g.empty()) {
            const double c = std::cos(t[1] * u + t[2]);
            g[0] = s;
            g[1] = t[0] * u * c;
            g[2] = t[0] * c;
            g[3] = 1.0;
        }
        return t[0] * s + t[3];
    }
    case FitModel::kDampedSine: {
        const double e = std::exp(-t[1] * u);
        const double s = std::sin(t[2] * u + t[3]);
        if (!g.empty()) {
            const double c = std::cos(t[2] * u + t[3]);
            g[0] = e * s;
            // This is the derivative by k: the factor e^(−k·u) contributes −u.
            g[1] = -t[0] * u * e * s;
            g[2] = t[0] * e * c * u;
            g[3] = t[0] * e * c;
            g[4] = 1.0;
        }
        return t[0] * e * s + t[4];
    }
    // Models outside the four return 0 and leave the gradient untouched.
    default:
        return 0.0;
    }
}

Outcome<std::vector<double>> PublicParameters(FitModel model, const Frame& frame, std::span<const double> t) {
    using Result = Outcome<std::vector<double>>;
    // e^(−c·u) = e^(c·shift/scale)·e^(−(c/scale)·x), so the factor a is multiplied by
    // e^(c·origin). For example, shift 1000, scale 10 and c = 0,5 give origin 100, A = a·e^50 and
    // C = 0,05.
    const double origin = frame.shift / frame.scale;  // x = 0 in u
    switch (model) {
    case FitModel::kExponential:
        // a·e^(−c·(x − shift)/scale) = a·e^(c·shift/scale)·e^(−(c/scale)·x)
        return Result::Ok({t[0] * std::exp(t[1] * origin), t[2], t[1] / frame.scale});
    // The shift is 0 here. For example, scale 10 and B = 2 give A = a/100.
    case FitModel::kPower:
        // a·(x/scale)^B = a·scale^(−B)·x^B
        return Result::Ok({t[0] * std::pow(frame.scale, -t[1]), t[1]});
    case FitModel::kSine: {
        // w·u + φ = (w/scale)·x + φ − (w/scale)·shift, so B = w/scale and C = φ − B·shift.
        double a = t[0], b = t[1] / frame.scale, c = t[2] - b * frame.shift;
        NormalizeSine(a, b, c);
        return Result::Ok({a, b, c, t[3]});
    }
    case FitModel::kDampedSine: {
        // The negated comparison also refuses a NaN k; T = scale/k would otherwise be infinite,
        // negative or undefined.
        if (!(t[1] > 0.0)) {
            return Result::Refused("Die Schwingung klingt im Bereich nicht ab (T wäre nicht positiv); " +
                                   QuotedTitle(FitModel::kSine) + " passt besser.");
        }
        double a = t[0] * std::exp(t[1] * origin), b = t[2] / frame.scale, c = t[3] - b * frame.shift;
        NormalizeSine(a, b, c);
        // e^(−k·u) is e^(−x/T) times a constant folded into A, with T = scale/k. For example,
        // scale 10 and k = 2 give T = 5.
        return Result::Ok({a, frame.scale / t[1], b, c, t[4]});
    }
    default:
        // Other models are refused, with an empty message.
        return Result::Refused("");
    }
}

}  // namespace movrant::analysis
