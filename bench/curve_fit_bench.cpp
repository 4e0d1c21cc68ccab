// Curve fits on the most an X-Y recording keeps, 8191 samples with noise: the
// linear fit in closed form (goal: under 0.2 ms), the exponential and the
// damped sine by Levenberg–Marquardt from their data-derived starts (goal:
// under 20 ms each), all including the standard errors. Also the range
// statistics of the same samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "analysis/fit.h"
#include "analysis/statistics.h"

namespace {

namespace an = movrant::analysis;

constexpr int kSamples = 8191;  // the X-Y recorder's memory

// Gaussian noise from a fixed seed, so every run fits the same samples.
class Noise {
public:
    double Next() {
        const double u1 = Uniform(), u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    double Uniform() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return (static_cast<double>(state_ >> 11) + 1.0) / 9007199254740992.0;
    }
    std::uint64_t state_ = 42;
};

template <typename Curve>
an::Series Samples(Curve curve, double to, double sigma) {
    Noise noise;
    an::Series s;
    for (int i = 0; i < kSamples; ++i) {
        const double x = to * i / (kSamples - 1);
        s.push_back(x, curve(x) + sigma * noise.Next());
    }
    return s;
}

void Fit(benchmark::State& state, const an::Series& samples, an::FitModel model) {
    for (auto _ : state) {
        an::Outcome<an::FitResult> fit = an::FitCurve(samples, model);
        if (!fit) {
            state.SkipWithError(fit.message().c_str());
            return;
        }
        benchmark::DoNotOptimize(fit);
    }
    state.SetLabel(std::to_string(kSamples) + " samples");
}

void BM_FitLinear(benchmark::State& state) {
    static const an::Series samples = Samples([](double x) { return 0.8 * x - 0.3; }, 10.0, 0.05);
    Fit(state, samples, an::FitModel::kLinear);
}
BENCHMARK(BM_FitLinear)->Unit(benchmark::kMillisecond);

void BM_FitExponential(benchmark::State& state) {
    static const an::Series samples = Samples([](double x) { return 4.8 * std::exp(-0.7 * x) + 0.2; }, 10.0, 0.02);
    Fit(state, samples, an::FitModel::kExponential);
}
BENCHMARK(BM_FitExponential)->Unit(benchmark::kMillisecond);

void BM_FitDampedSine(benchmark::State& state) {
    static const an::Series samples = Samples(
        [](double x) { return 2.0 * std::exp(-x / 6.0) * std::sin(2 * std::numbers::pi * 0.9 * x + 0.5) + 2.5; },
        20.0, 0.05);
    Fit(state, samples, an::FitModel::kDampedSine);
}
BENCHMARK(BM_FitDampedSine)->Unit(benchmark::kMillisecond);

void BM_RangeStatistics(benchmark::State& state) {
    static const an::Series samples = Samples([](double x) { return std::sin(x); }, 10.0, 0.05);
    for (auto _ : state) benchmark::DoNotOptimize(an::ComputeStatistics(samples));
}
BENCHMARK(BM_RangeStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
