/*
 * Finds starting points for the nonlinear models. Each search runs over the parameters that enter
 * nonlinearly and solves the linear ones in closed form for each trial. The exponential tries a
 * geometric grid of rates of both signs, and the power law a grid of exponents plus a log–log
 * line. The sine takes periodogram peaks nudged by half a bin, and the damped sine adds a doubling
 * grid of decay rates to its best two frequencies. Each candidate carries its residual sum of
 * squares, and Best keeps the lowest few with finite ssr, best first.
 */
#include "analysis/fit_start_values.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_fft_real.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

#include "analysis/gsl_errors.h"

namespace movrant::analysis {
namespace {

// Caps the samples each grid trial evaluates at 1024, since a start only needs to be close.
constexpr std::size_t kGridSamples = 1024;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Candidate {
    // Infinite by default, so a candidate never filled in loses every comparison and Best drops
    // it.
    double ssr = kInf;
    std::vector<double> theta;
};

struct Samples {
    std::vector<double> u, y;
};

// Every k-th sample, so that at most `limit` remain.
Samples Thinned(std::span<const double> u, std::span<const double> y, std::size_t limit) {
    // Rounds the step up; e.g. 2500 samples with limit 1024 give step 3, and 834 samples are kept.
    const std::size_t step = (u.size() + limit - 1) / limit;
    Samples s;
    for (std::size_t i = 0; i < u.size(); i += step) {
        s.u.push_back(u[i]);
        s.y.push_back(y[i]);
    }
    return s;
}

double Mean(std::span<const double> v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }

// y ≈ a·e + b by least squares; ssr infinite when e is (nearly) constant.
Candidate ColumnAndConstant(std::span<const double> e, std::span<const double> y, double& a, double& b) {
    const double me = Mean(e), my = Mean(y);
    double see = 0, sey = 0, syy = 0, e2 = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double de = e[i] - me, dy = y[i] - my;
        see += de * de;
        sey += de * dy;
        syy += dy * dy;
        e2 += e[i] * e[i];
    }
    Candidate c;
    // The threshold is relative to Σe², so a column that is constant up to rounding is refused
    // whatever its scale.
    if (!(see > 1e-12 * e2) || !std::isfinite(see)) return c;
    a = sey / see;
    b = my - a * me;
    // SS_res of a one-variable regression is S_yy − a·S_ey; it is clamped because rounding can
    // make it slightly negative.
    c.ssr = std::max(0.0, syy - a * sey);
    return c;
}

// y ≈ p·s + q·c + d by least squares.
Candidate TwoColumnsAndConstant(std::span<const double> s, std::span<const double> c, std::span<const double> y,
                                double& p, double& q, double& d) {
    const double ms = Mean(s), mc = Mean(c), my = Mean(y);
    double sss = 0, scc = 0, ssc = 0, ssy = 0, scy = 0, syy = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double ds = s[i] - ms, dc = c[i] - mc, dy = y[i] - my;
        sss += ds * ds;
        scc += dc * dc;
        ssc += ds * dc;
        ssy += ds * dy;
        scy += dc * dy;
        syy += dy * dy;
    }
    Candidate result;
    const double det = sss * scc - ssc * ssc;
    // det is the Gram determinant of the centered columns; relative to sss·scc it is near zero
    // when s and c are nearly collinear.
    if (!(det > 1e-12 * sss * scc) || !std::isfinite(det)) return result;
    // Cramer's rule on the 2×2 normal equations of the centered columns.
    p = (ssy * scc - scy * ssc) / det;
    q = (scy * sss - ssy * ssc) / det;
    d = my - p * ms - q * mc;
    result.ssr = std::max(0.0, syy - p * ssy - q * scy);
    return result;
}

// The best `count` candidates, best first.
std::vector<std::vector<double>> Best(std::vector<Candidate> candidates, std::size_t count) {
    // Sorted by ssr, infinite entries come last, and the loop below stops at the first of them.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.ssr < b.ssr; });
    std::vector<std::vector<double>> best;
    for (const Candidate& c : candidates) {
        if (best.size() == count || !std::isfinite(c.ssr)) break;
        best.push_back(c.theta);
    }
    return best;
}

std::vector<std::vector<double>> ExponentialStarts(std::span<const double> u, std::span<const double> y) {
    const Samples s = Thinned(u, y, kGridSamples);
    std::vector<double> e(s.u.size());
    Candidate bestDecay, bestGrowth;
    constexpr int kSteps = 24;
    for (const double sign : {1.0, -1.0}) {
        for (int j = 0; j < kSteps; ++j) {
            // Rates from 0.05 to 50 in 24 geometric steps; e.g. j = 0 gives 0.05 and j = 23 gives
            // 0.05·1000 = 50.
            const double c = sign * 0.05 * std::pow(1000.0, j / double(kSteps - 1));
            for (std::size_t i = 0; i < e.size(); ++i) e[i] = std::exp(-c * s.u[i]);
            double a = 0, b = 0;
            Candidate cand = ColumnAndConstant(e, s.y, a, b);
            cand.theta = {a, c, b};
            // Decay and growth keep separate bests, so each sign of the rate can give a start.
            Candidate& best = sign > 0 ? bestDecay : bestGrowth;
            if (cand.ssr < best.ssr) best = cand;
        }
    }
    return Best({bestDecay, bestGrowth}, 2);
}

std::vector<std::vector<double>> PowerStarts(std::span<const double> u, std::span<const double> y) {
    const Samples s = Thinned(u, y, kGridSamples);
    std::vector<double> logU(s.u.size());
    for (std::size_t i = 0; i < logU.size(); ++i) logU[i] = std::log(s.u[i]);

    std::vector<double> exponents;
    for (int j = -24; j <= 24; ++j) exponents.push_back(0.25 * j);
    // The log–log line through the samples whose y has the prevailing sign.
    const double sign = std::accumulate(s.y.begin(), s.y.end(), 0.0) < 0.0 ? -1.0 : 1.0;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < logU.size(); ++i) {
        // Only samples of the prevailing sign can be taken to a logarithm; the others are skipped.
        if (!(sign * s.y[i] > 0.0)) continue;
        const double ly = std::log(sign * s.y[i]);
        n += 1;
        sx += logU[i];
        sy += ly;
        sxx += logU[i] * logU[i];
        sxy += logU[i] * ly;
    }
    // The slope of the least-squares line through (ln u, ln |y|) becomes a 50th exponent, provided
    // there are at least two points whose ln u differ.
    if (n >= 2 && n * sxx - sx * sx > 0.0) exponents.push_back((n * sxy - sx * sy) / (n * sxx - sx * sx));

    std::vector<Candidate> candidates;
    for (const double b : exponents) {
        double sye = 0, see = 0, syy = 0;
        for (std::size_t i = 0; i < logU.size(); ++i) {
            const double e = std::exp(b * logU[i]);
            sye += s.y[i] * e;
            see += e * e;
            syy += s.y[i] * s.y[i];
        }
        if (!(see > 0.0) || !std::isfinite(see)) continue;
        // A is fitted without a constant, as the power law has none: A = Σ y·u^B / Σ u^(2B).
        const double a = sye / see;
        candidates.push_back({std::max(0.0, syy - a * sye), {a, b}});
    }
    return Best(std::move(candidates), 2);
}

// The sine's least squares at angular frequency w; fills sine and cosine.
Candidate SineAt(double w, std::span<const double> u, std::span<const double> y, std::vector<double>& s,
                 std::vector<double>& c) {
    for (std::size_t i = 0; i < u.size(); ++i) {
        s[i] = std::sin(w * u[i]);
        c[i] = std::cos(w * u[i]);
    }
    double p = 0, q = 0, d = 0;
    Candidate cand = TwoColumnsAndConstant(s, c, y, p, q, d);
    // p·sin + q·cos = a·sin(w·u + φ) with a = hypot(p, q), φ = atan2(q, p).
    cand.theta = {std::hypot(p, q), w, std::atan2(q, p), d};
    return cand;
}

// Angular bin width of PeriodogramPeaks: the zero padding makes it a quarter cycle per range.
constexpr double kBinWidth = std::numbers::pi / 2.0;

// Samples enough to follow an oscillation at w: at least kPerCycle a cycle
// (as the samples lie, evenly or not), and no more than kGridSamples beyond that.
constexpr double kPerCycle = 16.0;

Samples ForFrequency(std::span<const double> u, std::span<const double> y, double w) {
    const double cycles = w / (2.0 * std::numbers::pi);
    // E.g. 5000 samples at 3 cycles give about 1667 per cycle, above 32, so they are thinned to
    // max(1024, ceil(16·3)) = 1024. Fewer than one cycle counts as one.
    const double perCycle = static_cast<double>(u.size()) / std::max(cycles, 1.0);
    const std::size_t limit = std::max<std::size_t>(kGridSamples, static_cast<std::size_t>(std::ceil(kPerCycle * std::max(cycles, 1.0))));
    return perCycle > 2.0 * kPerCycle ? Thinned(u, y, limit) : Samples{{u.begin(), u.end()}, {y.begin(), y.end()}};
}

std::vector<Candidate> SineCandidates(std::span<const double> u, std::span<const double> y, std::size_t peaks) {
    std::vector<Candidate> candidates;
    for (const double w : PeriodogramPeaks(u, y, peaks)) {
        const Samples few = ForFrequency(u, y, w);
        std::vector<double> s(few.u.size()), c(few.u.size());
        Candidate best;
        // A peak can lie up to half a bin from the true frequency, so the frequencies half a bin
        // either side are tried as well.
        for (const double shift : {0.0, -0.5, 0.5}) {
            const double tried = w + shift * kBinWidth;
            // Shifting a low peak down can give a non-positive frequency, which the sine's B > 0
            // excludes.
            if (tried <= 0.0) continue;
            Candidate cand = SineAt(tried, few.u, few.y, s, c);
            if (cand.ssr < best.ssr) best = cand;
        }
        if (std::isfinite(best.ssr)) candidates.push_back(best);
    }
    return candidates;
}

std::vector<std::vector<double>> SineStarts(std::span<const double> u, std::span<const double> y) {
    return Best(SineCandidates(u, y, 3), 3);
}

std::vector<std::vector<double>> DampedSineStarts(std::span<const double> u, std::span<const double> y) {
    const std::vector<Candidate> sines = SineCandidates(u, y, 2);
    std::vector<Candidate> candidates;
    for (const Candidate& sine : sines) {
        const double w = sine.theta[1];
        const Samples few = ForFrequency(u, y, w);
        const std::size_t n = few.u.size();
        std::vector<double> s(n), c(n), es(n), ec(n);
        for (std::size_t i = 0; i < n; ++i) {
            s[i] = std::sin(w * few.u[i]);
            c[i] = std::cos(w * few.u[i]);
        }
        Candidate best;
        // Decay rates 0.05, 0.1, … 12.8: nine doublings below 13.
        for (double k = 0.05; k < 13.0; k *= 2.0) {
            for (std::size_t i = 0; i < n; ++i) {
                const double e = std::exp(-k * few.u[i]);
                es[i] = e * s[i];
                ec[i] = e * c[i];
            }
            double p = 0, q = 0, d = 0;
            Candidate cand = TwoColumnsAndConstant(es, ec, few.y, p, q, d);
            // Stored as amplitude, decay, frequency, phase and constant, from p·e·sin + q·e·cos =
            // hypot(p, q)·e·sin(w·u + atan2(q, p)).
            cand.theta = {std::hypot(p, q), k, w, std::atan2(q, p), d};
            if (cand.ssr < best.ssr) best = cand;
        }
        if (std::isfinite(best.ssr)) candidates.push_back(best);
    }
    return Best(std::move(candidates), 2);
}

}  // namespace

std::vector<double> PeriodogramPeaks(std::span<const double> u, std::span<const double> y, std::size_t count) {
    UseGslStatusCodes();
    const std::size_t n = u.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // order lists the samples by ascending u. The sort is skipped when they already are, and
    // stable_sort keeps samples with equal u in input order.
    if (!std::is_sorted(u.begin(), u.end())) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return u[a] < u[b]; });
    }
    // Resampled evenly over [0, 1] by linear interpolation, as many points as
    // samples (a power of two), then padded with zeros to four times that.
    const std::size_t m = std::clamp<std::size_t>(std::bit_ceil(n), 64, 16384);
    const std::size_t length = 4 * m;
    std::vector<double> data(length, 0.0);
    std::size_t k = 0;
    for (std::size_t j = 0; j < m; ++j) {
        const double g = static_cast<double>(j) / static_cast<double>(m - 1);
        while (k + 1 < n && u[order[k + 1]] < g) ++k;
        const std::size_t i0 = order[k], i1 = order[std::min(k + 1, n - 1)];
        const double span = u[i1] - u[i0];
        // Grid points outside the samples' u range take the nearest end sample's y, and equal u
        // take the first sample's y.
        const double t = span > 0.0 ? std::clamp((g - u[i0]) / span, 0.0, 1.0) : 0.0;
        data[j] = y[i0] + t * (y[i1] - y[i0]);
    }
    const double mean = std::accumulate(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(m), 0.0) /
                        static_cast<double>(m);
    // The mean is removed from the m resampled points only, so the zero padding stays zero.
    for (std::size_t j = 0; j < m; ++j) data[j] -= mean;
    // length is a power of two because m is, which the radix-2 transform requires.
    if (gsl_fft_real_radix2_transform(data.data(), 1, length) != GSL_SUCCESS) return {};

    // Half-complex order: Re of bin b at b, Im at length − b.
    const std::size_t half = length / 2;
    std::vector<double> power(half, 0.0);
    // Bin 0 and the bin at half, stored at data[half], are left out of the power spectrum.
    for (std::size_t b = 1; b < half; ++b) power[b] = data[b] * data[b] + data[length - b] * data[length - b];
    struct Peak {
        double power;
        double bin;
    };
    std::vector<Peak> peaks;
    // Peaks are sought from bin 2, about half a cycle per range, up to the last bin that still has
    // both neighbours.
    for (std::size_t b = 2; b + 1 < half; ++b) {
        // Uses ≥ on the left and > on the right, so a flat top of two equal bins yields a single
        // peak, the right one.
        if (power[b] > 0.0 && power[b] >= power[b - 1] && power[b] > power[b + 1]) {
            const double curvature = power[b - 1] - 2.0 * power[b] + power[b + 1];
            // Parabolic interpolation through three bins: the vertex lies 0.5·(P₋ − P₊)/curvature
            // from b. E.g. powers 1, 4, 3 give curvature −4 and offset 0.5·(1 − 3)/(−4) = 0.25.
            const double offset = curvature < 0.0 ? 0.5 * (power[b - 1] - power[b + 1]) / curvature : 0.0;
            peaks.push_back({power[b], static_cast<double>(b) + std::clamp(offset, -0.5, 0.5)});
        }
    }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.power > b.power; });
    std::vector<double> frequencies;
    // The resampled grid spans 1 in m − 1 steps, so bin b is b·(m − 1)/length cycles per unit u,
    // times 2π for angular frequency.
    const double binToAngular = 2.0 * std::numbers::pi * static_cast<double>(m - 1) / static_cast<double>(length);
    for (std::size_t i = 0; i < peaks.size() && i < count; ++i) frequencies.push_back(peaks[i].bin * binToAngular);
    return frequencies;
}

std::vector<std::vector<double>> StartingPoints(FitModel model, std::span<const double> u, std::span<const double> y) {
    switch (model) {
    case FitModel::kExponential: return ExponentialStarts(u, y);
    case FitModel::kPower: return PowerStarts(u, y);
    case FitModel::kSine: return SineStarts(u, y);
    case FitModel::kDampedSine: return DampedSineStarts(u, y);
    default: return {};
    }
}

}  // namespace movrant::analysis
