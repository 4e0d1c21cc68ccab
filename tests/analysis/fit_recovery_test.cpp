// Every model recovers the parameters of a known curve from noisy samples:
// each within five of its standard errors, and each error small enough that
// this says something. The curves are written out here, not taken from the
// library's model table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/fit.h"
#include "noisy_data.h"

namespace movrant::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// One model, the curve it should find, and the sampling and tolerance for the check.
struct RecoveryCase {
    const char* what;
    FitModel model;
    std::vector<double> truth;  // in ParameterNames order
    std::function<double(double)> curve;
    double from, to;
    int n;
    double sigma;
    // For example, linear's 0.05 on a slope of 2.5 allows a standard error of at most 0.125.
    double maxRelativeError;  // of each standard error against |truth|
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.what; }

// The exponential is A·e^(−C·x) + B, so growth has C < 0 and charging has A < 0. The late starts
// fold the shift into A: 3e⁵⁰·e^(−0.5x) = 3e^(−0.5(x − 100)). The damped sine's order is A, T, B,
// C, D.
std::vector<RecoveryCase> Cases() {
    return {
        {"linear", FitModel::kLinear, {2.5, -1.2}, [](double x) { return 2.5 * x - 1.2; }, 0, 10, 200, 0.2, 0.05},
        {"proportional", FitModel::kProportional, {0.75}, [](double x) { return 0.75 * x; }, 0.5, 8, 100, 0.05, 0.01},
        {"quadratic_throw", FitModel::kQuadratic, {-4.9, 12.0, 1.5},
         [](double x) { return -4.9 * x * x + 12.0 * x + 1.5; }, 0, 2.4, 150, 0.1, 0.05},
        {"exponential_discharge", FitModel::kExponential, {5.0, 0.3, 0.8},
         [](double x) { return 5.0 * std::exp(-0.8 * x) + 0.3; }, 0, 6, 500, 0.02, 0.05},
        {"exponential_charging", FitModel::kExponential, {-4.5, 5.0, 1.2},
         [](double x) { return 5.0 - 4.5 * std::exp(-1.2 * x); }, 0, 5, 300, 0.03, 0.05},
        {"exponential_growth", FitModel::kExponential, {0.5, 1.0, -0.7},
         [](double x) { return 0.5 * std::exp(0.7 * x) + 1.0; }, 0, 4, 200, 0.05, 0.1},
        {"exponential_late_start", FitModel::kExponential, {3.0 * std::exp(50.0), 1.0, 0.5},
         [](double x) { return 3.0 * std::exp(-0.5 * (x - 100.0)) + 1.0; }, 100, 110, 400, 0.02, 0.2},
        {"exponential_x_descending", FitModel::kExponential, {5.0, 0.3, 0.8},
         [](double x) { return 5.0 * std::exp(-0.8 * x) + 0.3; }, 6, 0, 500, 0.02, 0.05},
        {"power_kepler", FitModel::kPower, {2.0, 1.5}, [](double x) { return 2.0 * std::pow(x, 1.5); }, 0.5, 10, 200,
         0.1, 0.01},
        {"power_inverse_square", FitModel::kPower, {3.0, -2.0}, [](double x) { return 3.0 / (x * x); }, 1, 5, 200,
         0.01, 0.01},
        {"sine_many_periods", FitModel::kSine, {1.5, 2 * kPi * 0.8, 1.0, 0.2},
         [](double x) { return 1.5 * std::sin(2 * kPi * 0.8 * x + 1.0) + 0.2; }, 0, 10, 400, 0.1, 0.05},
        {"sine_under_two_periods", FitModel::kSine, {0.8, 2 * kPi * 0.3, 4.0, -1.0},
         [](double x) { return 0.8 * std::sin(2 * kPi * 0.3 * x + 4.0) - 1.0; }, 0, 5, 300, 0.05, 0.05},
        // The phase at x = 0, twenty periods before the first sample, is known less well.
        {"sine_fast_offset_x", FitModel::kSine, {2.0, 2 * kPi * 5.0, 2.5, 0.3},
         [](double x) { return 2.0 * std::sin(2 * kPi * 5.0 * x + 2.5) + 0.3; }, 20, 22, 1000, 0.2, 0.1},
        {"damped_pendulum", FitModel::kDampedSine, {2.0, 3.0, 2 * kPi * 1.1, 0.5, 0.1},
         [](double x) { return 2.0 * std::exp(-x / 3.0) * std::sin(2 * kPi * 1.1 * x + 0.5) + 0.1; }, 0, 10, 800,
         0.05, 0.05},
        {"damped_late_start", FitModel::kDampedSine, {2.0 * std::exp(20.0 / 4.0), 4.0, 2 * kPi * 0.9, 5.0, 2.5},
         [](double x) { return 2.0 * std::exp(-(x - 20.0) / 4.0) * std::sin(2 * kPi * 0.9 * x + 5.0) + 2.5; }, 20, 30,
         600, 0.05, 0.1},
    };
}

class FitRecovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(FitRecovery, ParametersWithinFiveStandardErrors) {
    const RecoveryCase& c = GetParam();
    // The same sampling helper serves every case; the case supplies the range, count and noise.
    const Series samples = test::Sampled(c.curve, c.from, c.to, c.n, c.sigma);
    const Outcome<FitResult> fit = FitCurve(samples, c.model);
    ASSERT_TRUE(fit.ok()) << fit.message();
    ASSERT_EQ(fit->parameters.size(), c.truth.size());
    ASSERT_EQ(fit->errors.size(), c.truth.size());
    const auto names = ParameterNames(c.model);
    for (std::size_t k = 0; k < c.truth.size(); ++k) {
        SCOPED_TRACE(std::string(names[k]));
        EXPECT_GT(fit->errors[k], 0.0);
        // Together with the next check: with the slope's error at most 0.125, the slope must lie
        // within 0.625 of 2.5.
        EXPECT_LE(fit->errors[k], c.maxRelativeError * std::fabs(c.truth[k]));
        EXPECT_NEAR(fit->parameters[k], c.truth[k], 5.0 * fit->errors[k]);
    }
    // n counts the samples used, all c.n of them here.
    EXPECT_EQ(fit->n, static_cast<std::size_t>(c.n));
    EXPECT_GT(fit->r2, 0.9);
    // The noise is all that is left over.
    EXPECT_NEAR(fit->rmse, c.sigma, 0.15 * c.sigma);
}

// Each test is named by its what field; the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Models, FitRecovery, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<RecoveryCase>& row) { return std::string(row.param.what); });

// The sine's constraints hold however the curve was written: a negative
// amplitude or a phase outside [0, 2π) is the same curve as one within.
TEST(FitConstraints, SineAmplitudePositiveAndPhaseInOneTurn) {
    // Each row is the same curve written another way. −1.2 equals 1.2 with π added to the phase,
    // −2 equals 4.28, 9 equals 2.72, and 6.2 lies inside one turn.
    const struct {
        double a, b, c;
    } rows[] = {{-1.2, 3.0, 0.4}, {1.2, 3.0, -2.0}, {1.2, 3.0, 9.0}, {-1.2, 3.0, 6.2}};
    for (const auto& r : rows) {
        const auto curve = [&](double x) { return r.a * std::sin(r.b * x + r.c) + 0.5; };
        const Series samples = test::Sampled(curve, 0, 8, 400, 0.01);
        for (const FitModel model : {FitModel::kSine, FitModel::kDampedSine}) {
            const Outcome<FitResult> fit = FitCurve(samples, model);
            // A damped sine fitted to an undamped curve may be refused; such a row is skipped for
            // that model.
            if (model == FitModel::kDampedSine && !fit.ok()) continue;  // no decay: may be refused, see refusals
            ASSERT_TRUE(fit.ok()) << fit.message();
            const std::vector<double>& p = fit->parameters;
            // The sine's order is A, B, C, D and the damped sine's is A, T, B, C, D. So b is 1 or
            // 2, the phase follows it, and the amplitude is always at 0.
            const std::size_t a = 0, b = model == FitModel::kSine ? 1 : 2, c = b + 1;
            EXPECT_GE(p[a], 0.0);
            EXPECT_GT(p[b], 0.0);
            EXPECT_GE(p[c], 0.0);
            EXPECT_LT(p[c], 2 * kPi);
            if (model == FitModel::kDampedSine) {
                // For the damped sine, p[1] is the decay time T.
                EXPECT_GT(p[1], 0.0);
            }
            // The rewritten parameters must still give the sampled curve within 0.01.
            for (double x = 0; x <= 8; x += 0.37) EXPECT_NEAR(fit->ValueAt(x), curve(x), 0.01) << x;
        }
    }
}

// Curves drawn at random for each iterative model, over ranges that start
// at x = 0 or far from it, with 0.5 % to 10 % noise: every fit finds the curve,
// none stops at a place that leaves more than the noise.
TEST(FitConvergence, RandomCurvesOfEveryIterativeModel) {
    // A fixed seed makes the 40 × 4 = 160 fits the same on each run.
    test::Noise random(2026);
    const auto between = [&](double lo, double hi) { return lo + (hi - lo) * random.Uniform(); };
    for (int trial = 0; trial < 40; ++trial) {
        for (const FitModel model : {FitModel::kExponential, FitModel::kPower, FitModel::kSine, FitModel::kDampedSine}) {
            // The draws give 50 to 1999 samples over a span of 0.5 to 20.
            const int n = static_cast<int>(between(50, 2000));
            const double span = between(0.5, 20), amplitude = between(0.5, 5);
            // About 30 % of the curves start up to 50 away from x = 0.
            double from = random.Uniform() < 0.3 ? between(0, 50) : 0.0;
            std::vector<double> p;
            switch (model) {
            case FitModel::kExponential: {
                // c·span lies between 0.3 and 4.3, so the curve decays by e^0.3 to e^4.3 across
                // the range. Multiplying A by e^(c·from) makes the term equal ±amplitude at the
                // first sample.
                const double c = between(0.3, 4.3) / span;
                p = {(random.Uniform() < 0.5 ? -amplitude : amplitude) * std::exp(c * from), between(-2, 2), c};
                break;
            }
            case FitModel::kPower:
                // The power model replaces the start with 0.1 to 5, keeping every x above 0.
                from = between(0.1, 5);
                p = {amplitude, between(-2, 2)};
                break;
            case FitModel::kSine:
                // This gives 0.7 to 40 periods across the span.
                p = {amplitude, 2 * kPi * between(0.7, 40) / span, between(0, 6.28), between(-1, 1)};
                break;
            default: {
                // The decay time is 0.2 to 3.2 spans. A is scaled by e^(from/t) so the envelope
                // equals amplitude at the first sample, and there are 1.5 to 30 periods across the
                // span.
                const double t = span * between(0.2, 3.2);
                p = {amplitude * std::exp(from / t), t, 2 * kPi * between(1.5, 30) / span, between(0, 6.28), between(-1, 1)};
            }
            }
            // The noise is 0.5 % to 10 % of the amplitude.
            const double sigma = amplitude * between(0.005, 0.1);
            Series samples;
            for (int i = 0; i < n; ++i) {
                // Evenly spaced from from to from + span; n ≥ 50, so n − 1 is never 0.
                const double x = from + span * i / (n - 1);
                // Here the samples come from the library's ModelValue, not from a written-out
                // curve.
                samples.push_back(x, ModelValue(model, p, x) + sigma * random.Next());
            }
            const Outcome<FitResult> fit = FitCurve(samples, model);
            SCOPED_TRACE(std::string(ModelName(model)) + " trial " + std::to_string(trial));
            ASSERT_TRUE(fit.ok()) << fit.message();
            // A fit stuck at a local minimum leaves a systematic residual, which pushes rmse well
            // above the noise σ.
            EXPECT_LT(fit->rmse, 1.5 * sigma);
        }
    }
}

}  // namespace
}  // namespace movrant::analysis
