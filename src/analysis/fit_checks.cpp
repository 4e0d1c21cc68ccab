/*
 * Decides before any computation whether a fit is defined. The checks run in order: no samples, no
 * more samples than parameters, identical x, fewer distinct x than parameters (only for models
 * with more than two), and non-positive x for the power law. The first check that fails returns
 * its German message.
 */
#include "analysis/fit_checks.h"

#include <algorithm>
#include <vector>

#include "analysis/least_squares.h"

namespace movrant::analysis {
namespace {

// Takes the vector by value because sorting reorders it; e.g. x = {2, 1, 2} sorts to {1, 2, 2},
// and unique then leaves 2 distinct values.
std::size_t DistinctCount(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return static_cast<std::size_t>(std::unique(x.begin(), x.end()) - x.begin());
}

}  // namespace

std::string QuotedTitle(FitModel model) { return "„" + std::string(ModelTitle(model)) + "“"; }

std::optional<std::string> FitRefusal(const Series& series, FitModel model) {
    const std::size_t n = series.size();
    const std::size_t p = ParameterCount(model);
    if (n == 0) return "Im Bereich liegen keine Messwerte.";
    // n must exceed p: a line (p = 2) needs at least 3 samples, which leaves n − p = 1 degree of
    // freedom for the error estimate.
    if (n <= p) {
        return "Zu wenige Messwerte für " + QuotedTitle(model) + ": " + std::to_string(n) +
               " im Bereich, gebraucht werden mindestens " + std::to_string(p + 1) +
               " (mehr als Parameter, sonst gibt es keine Fehlerangaben).";
    }
    if (AllEqual(series.x.data(), n)) {
        return "Alle Messwerte im Bereich haben dasselbe x; " + QuotedTitle(model) + " ist dafür nicht bestimmt.";
    }
    if (p > 2) {
        const std::size_t distinct = DistinctCount(series.x);
        if (distinct < p) {
            return "Im Bereich liegen nur " + std::to_string(distinct) + " verschiedene x-Werte; " +
                   QuotedTitle(model) + " braucht mindestens " + std::to_string(p) + ".";
        }
    }
    if (model == FitModel::kPower) {
        for (const double x : series.x) {
            // Written as !(x > 0) so that a NaN x is refused as well.
            if (!(x > 0.0)) {
                return QuotedTitle(model) + " gilt nur für x > 0; im Bereich liegen Messwerte mit x ≤ 0.";
            }
        }
    }
    return std::nullopt;
}

}  // namespace movrant::analysis
