// Fits that are undefined for their samples, or that find no curve, are
// refused with a German message and carry no result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/fit.h"
#include "noisy_data.h"

namespace movrant::analysis {
namespace {

// Builds a Series from explicit x and y vectors, moved in.
Series Points(std::vector<double> x, std::vector<double> y) { return Series{std::move(x), std::move(y)}; }

struct RefusalCase {
    const char* what;
    FitModel model;
    Series samples;
    // Matched as a substring of the message, not as the whole text.
    const char* says;  // part of the message
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

// The cases cover too few samples (in these cases the minimum is one more than the parameter
// count), all x equal, too few distinct x, x ≤ 0 for the power law, constants, and a damped sine
// that grows.
std::vector<RefusalCase> Cases() {
    const auto line = [](double x) { return 2.0 * x + 1.0; };
    return {
        {"no_samples", FitModel::kLinear, Series{}, "Im Bereich liegen keine Messwerte."},
        {"line_through_two_points", FitModel::kLinear, Points({0, 1}, {1, 3}),
         "Zu wenige Messwerte für „Gerade“: 2 im Bereich, gebraucht werden mindestens 3"},
        {"proportional_one_point", FitModel::kProportional, Points({2}, {4}),
         "Zu wenige Messwerte für „Ursprungsgerade“: 1 im Bereich, gebraucht werden mindestens 2"},
        {"damped_sine_five_points", FitModel::kDampedSine, test::Sampled(line, 0, 1, 5, 0.0),
         "gebraucht werden mindestens 6"},
        {"line_all_x_equal", FitModel::kLinear, Points({3, 3, 3, 3}, {1, 2, 3, 4}), "dasselbe x"},
        {"proportional_all_x_equal", FitModel::kProportional, Points({2, 2, 2}, {1, 2, 3}), "dasselbe x"},
        {"exponential_all_x_equal", FitModel::kExponential, Points({1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}), "dasselbe x"},
        {"parabola_two_distinct_x", FitModel::kQuadratic, Points({0, 0, 1, 1, 1}, {1, 2, 3, 4, 5}),
         "nur 2 verschiedene x-Werte; „Parabel“ braucht mindestens 3"},
        {"power_through_zero", FitModel::kPower, test::Sampled(line, 0, 4, 20, 0.0), "nur für x > 0"},
        {"power_negative_x", FitModel::kPower, test::Sampled(line, -4, -1, 20, 0.0), "nur für x > 0"},
        // Any amplitude-free curve fits a constant: the iteration finds no single one.
        {"sine_on_a_constant", FitModel::kSine, test::Sampled([](double) { return 2.0; }, 0, 10, 50, 0.0),
         "für „Sinus“ kommt zu keinem Ergebnis"},
        {"exponential_on_a_constant", FitModel::kExponential,
         test::Sampled([](double) { return 2.0; }, 0, 10, 50, 0.0),
         "für „Exponentialfunktion“ kommt zu keinem Ergebnis"},
        {"damped_sine_growing", FitModel::kDampedSine,
         test::Sampled([](double x) { return std::exp(x / 3.0) * std::sin(4.0 * x); }, 0, 10, 400, 0.01),
         "klingt im Bereich nicht ab"},
    };
}

class FitRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(FitRefusals, NoCurveAndAGermanReason) {
    const RefusalCase& c = GetParam();
    const Outcome<FitResult> fit = FitCurve(c.samples, c.model);
    // googletest evaluates the streamed text only when the assertion fails, that is, when fit is
    // ok and a result exists to print.
    ASSERT_FALSE(fit.ok()) << "parameters[0] = " << fit->parameters[0];
    EXPECT_NE(fit.message().find(c.says), std::string::npos) << fit.message();
}

// The test names are prefixed with Undefined and end in each case's what field.
INSTANTIATE_TEST_SUITE_P(Undefined, FitRefusals, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace movrant::analysis
