#pragma once
// Samples of a known curve with Gaussian noise of a known size, the same on
// every run (fixed seed, our own Box–Muller so no library's distribution
// changes them).
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "analysis/series.h"

namespace movrant::analysis::test {

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    // Standard normal.
    double Next() {
        const double u1 = Uniform(), u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

    // (0, 1], from a 64-bit linear congruential generator's top bits.
    double Uniform() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return (static_cast<double>(state_ >> 11) + 1.0) / 9007199254740992.0;
    }

private:
    std::uint64_t state_;
};

// n samples at x = from + i·(to − from)/(n − 1), y = curve(x) + sigma·noise.
inline Series Sampled(const std::function<double(double)>& curve, double from, double to, int n, double sigma,
                      std::uint64_t seed = 1) {
    Noise noise(seed);
    Series s;
    for (int i = 0; i < n; ++i) {
        const double x = from + (to - from) * i / (n - 1);
        s.push_back(x, curve(x) + sigma * noise.Next());
    }
    return s;
}

}  // namespace movrant::analysis::test
