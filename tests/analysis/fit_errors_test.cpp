// The standard errors agree with an independent computation: the textbook
// formulas for the straight lines, the normal equations for the parabola, and
// for the iterative models a central-difference Jacobian of curves written out
// here, inverted by hand. The iterative results also sit at a minimum: the
// gradient of the squared residuals vanishes there.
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

using Matrix = std::vector<std::vector<double>>;
using Curve = std::function<double(const std::vector<double>& p, double x)>;

// The inverse of a small symmetric positive definite matrix, by Gauss–Jordan
// with partial pivoting.
Matrix Inverse(Matrix a) {
    // a is taken by value, so the caller's matrix is untouched. inv starts as the identity and
    // receives every row operation applied to a; once a has become the identity, inv holds a⁻¹.
    const std::size_t n = a.size();
    Matrix inv(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1.0;
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            // The largest |entry| in the column, at or below the diagonal, becomes the pivot. This
            // keeps the divisor large.
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        std::swap(a[col], a[pivot]);
        // Swapping the same rows in inv keeps it a record of exactly the operations done on a.
        std::swap(inv[col], inv[pivot]);
        const double d = a[col][col];
        // Dividing the pivot row makes the pivot 1. The column entry of every other row is then
        // the exact multiple to subtract.
        for (std::size_t k = 0; k < n; ++k) {
            a[col][k] /= d;
            inv[col][k] /= d;
        }
        // Rows above the pivot are cleared as well as rows below it. a ends diagonal, so no back
        // substitution follows.
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            for (std::size_t k = 0; k < n; ++k) {
                a[r][k] -= f * a[col][k];
                inv[r][k] -= f * inv[col][k];
            }
        }
    }
    return inv;
}

// Sums the squared residuals y − curve(p, x) over all samples. An empty series gives 0.
double SumOfSquares(const Series& s, const Curve& curve, const std::vector<double>& p) {
    double ss = 0;
    for (std::size_t i = 0; i < s.size(); ++i) ss += std::pow(s.y[i] - curve(p, s.x[i]), 2);
    return ss;
}

// Rows of ∂curve/∂p by central differences.
Matrix NumericalJacobian(const Series& s, const Curve& curve, const std::vector<double>& p) {
    Matrix j(s.size(), std::vector<double>(p.size()));
    for (std::size_t k = 0; k < p.size(); ++k) {
        // The step scales with |p[k]| but never drops below 1e-9. For example, p[k] = 2 gives h =
        // 2e-6, and p[k] = 0 gives h = 1e-6 · 1e-3 = 1e-9.
        const double h = 1e-6 * std::max(std::fabs(p[k]), 1e-3);
        std::vector<double> up = p, down = p;
        up[k] += h;
        down[k] -= h;
        for (std::size_t i = 0; i < s.size(); ++i) j[i][k] = (curve(up, s.x[i]) - curve(down, s.x[i])) / (2 * h);
    }
    return j;
}

// sqrt(diag(s²·(JᵀJ)⁻¹)) with s² = SS_res/(n − p).
std::vector<double> IndependentErrors(const Series& s, const Curve& curve, const std::vector<double>& p) {
    // Builds JᵀJ from the numerical Jacobian, inverts it, and scales its diagonal by the residual
    // variance. It needs more samples than parameters, because s.size() − p.size() is an unsigned
    // subtraction.
    const Matrix j = NumericalJacobian(s, curve, p);
    Matrix jtj(p.size(), std::vector<double>(p.size(), 0.0));
    for (const auto& row : j) {
        for (std::size_t a = 0; a < p.size(); ++a) {
            for (std::size_t b = 0; b < p.size(); ++b) jtj[a][b] += row[a] * row[b];
        }
    }
    const Matrix cov = Inverse(jtj);
    // Dividing by the degrees of freedom n − p: 120 samples and 3 parameters divide SS_res by 117.
    const double variance = SumOfSquares(s, curve, p) / static_cast<double>(s.size() - p.size());
    std::vector<double> errors;
    for (std::size_t k = 0; k < p.size(); ++k) errors.push_back(std::sqrt(variance * cov[k][k]));
    return errors;
}

TEST(StandardErrors, StraightLineAsTheTextbookHasIt) {
    const Series s = test::Sampled([](double x) { return 0.8 * x + 3.0; }, -2, 7, 60, 0.3, 7);
    const Outcome<FitResult> fit = FitCurve(s, FitModel::kLinear);
    ASSERT_TRUE(fit.ok()) << fit.message();
    // Means, then centred sums: m = Sxy/Sxx and b = ȳ − m·x̄. With s² = SSR/(n − 2), the errors
    // are s/√Sxx for m and s·√(1/n + x̄²/Sxx) for b. parameters[0] is the slope and parameters[1]
    // the intercept.
    const double n = static_cast<double>(s.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        mx += s.x[i] / n;
        my += s.y[i] / n;
    }
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sxx += (s.x[i] - mx) * (s.x[i] - mx);
        sxy += (s.x[i] - mx) * (s.y[i] - my);
    }
    const double m = sxy / sxx, b = my - m * mx;
    double ssr = 0;
    for (std::size_t i = 0; i < s.size(); ++i) ssr += std::pow(s.y[i] - m * s.x[i] - b, 2);
    const double sd = std::sqrt(ssr / (n - 2));
    EXPECT_NEAR(fit->parameters[0], m, 1e-12);
    EXPECT_NEAR(fit->parameters[1], b, 1e-12);
    EXPECT_NEAR(fit->errors[0], sd / std::sqrt(sxx), 1e-12);
    EXPECT_NEAR(fit->errors[1], sd * std::sqrt(1 / n + mx * mx / sxx), 1e-12);
    // rmse divides by n, not n − 2. For these 60 samples that is √(ssr/60), while the errors use
    // ssr/58.
    EXPECT_NEAR(fit->rmse, std::sqrt(ssr / n), 1e-12);
}

TEST(StandardErrors, LineThroughTheOrigin) {
    const Series s = test::Sampled([](double x) { return -1.7 * x; }, 0.2, 4, 40, 0.1, 3);
    const Outcome<FitResult> fit = FitCurve(s, FitModel::kProportional);
    ASSERT_TRUE(fit.ok()) << fit.message();
    // Without an intercept the sums are not centred: a = Σxy/Σx². Its error is √(SSR/(n − 1)/Σx²),
    // since only one parameter is fitted.
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sxx += s.x[i] * s.x[i];
        sxy += s.x[i] * s.y[i];
    }
    const double a = sxy / sxx;
    double ssr = 0;
    for (std::size_t i = 0; i < s.size(); ++i) ssr += std::pow(s.y[i] - a * s.x[i], 2);
    EXPECT_NEAR(fit->parameters[0], a, 1e-12);
    EXPECT_NEAR(fit->errors[0], std::sqrt(ssr / static_cast<double>(s.size() - 1) / sxx), 1e-12);
}

TEST(StandardErrors, ParabolaFromTheNormalEquations) {
    const Series s = test::Sampled([](double x) { return 0.5 * x * x - 2 * x + 1; }, -3, 5, 80, 0.4, 11);
    const Outcome<FitResult> fit = FitCurve(s, FitModel::kQuadratic);
    ASSERT_TRUE(fit.ok()) << fit.message();
    Matrix xtx(3, std::vector<double>(3, 0.0));
    std::vector<double> xty(3, 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The row order x², x, 1 matches the parameter order A, B, C. This makes p = (XᵀX)⁻¹Xᵀy,
        // and inv's diagonal gives each error.
        const double row[3] = {s.x[i] * s.x[i], s.x[i], 1.0};
        for (int a = 0; a < 3; ++a) {
            xty[a] += row[a] * s.y[i];
            for (int b = 0; b < 3; ++b) xtx[a][b] += row[a] * row[b];
        }
    }
    const Matrix inv = Inverse(xtx);
    std::vector<double> p(3, 0.0);
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) p[a] += inv[a][b] * xty[b];
    }
    double ssr = 0;
    for (std::size_t i = 0; i < s.size(); ++i) ssr += std::pow(s.y[i] - (p[0] * s.x[i] * s.x[i] + p[1] * s.x[i] + p[2]), 2);
    const double variance = ssr / static_cast<double>(s.size() - 3);
    for (int k = 0; k < 3; ++k) {
        // The tolerance is relative for large parameters and absolute (1e-9) for those below 1 in
        // size.
        EXPECT_NEAR(fit->parameters[k], p[k], 1e-9 * std::max(1.0, std::fabs(p[k]))) << k;
        EXPECT_NEAR(fit->errors[k], std::sqrt(variance * inv[k][k]), 1e-9) << k;
    }
}

// The curve is written out in the test, so the errors are checked against a model that does not
// come from the library. truth only generates the samples.
struct IterativeCase {
    const char* what;
    FitModel model;
    Curve curve;  // in ParameterNames order
    std::vector<double> truth;
    double from, to;
    int n;
    double sigma;
};

// googletest prints a case by its name instead of by its bytes.
void PrintTo(const IterativeCase& c, std::ostream* os) { *os << c.what; }

std::vector<IterativeCase> IterativeCases() {
    const double twoPi = 2 * std::numbers::pi;
    return {
        {"exponential", FitModel::kExponential,
         [](const std::vector<double>& p, double x) { return p[0] * std::exp(-p[2] * x) + p[1]; }, {4.0, -0.5, 0.6},
         0, 8, 120, 0.05},
        {"exponential_late_start", FitModel::kExponential,
         [](const std::vector<double>& p, double x) { return p[0] * std::exp(-p[2] * x) + p[1]; },
         {2.0 * std::exp(5.0), 0.5, 0.5}, 10, 16, 120, 0.02},
        {"power", FitModel::kPower, [](const std::vector<double>& p, double x) { return p[0] * std::pow(x, p[1]); },
         {1.5, 0.5}, 0.1, 9, 90, 0.05},
        {"sine", FitModel::kSine,
         [](const std::vector<double>& p, double x) { return p[0] * std::sin(p[1] * x + p[2]) + p[3]; },
         {1.0, twoPi * 0.5, 2.0, 0.3}, 0, 6, 150, 0.1},
        {"damped_sine", FitModel::kDampedSine,
         [](const std::vector<double>& p, double x) {
             // In the damped sine, p[1] divides x: it is a decay time, not a rate.
             return p[0] * std::exp(-x / p[1]) * std::sin(p[2] * x + p[3]) + p[4];
         },
         {3.0, 2.5, twoPi * 0.7, 1.0, -0.2}, 0, 8, 300, 0.05},
    };
}

class IterativeErrors : public testing::TestWithParam<IterativeCase> {};

TEST_P(IterativeErrors, AgreeWithCentralDifferencesAndSitAtAMinimum) {
    const IterativeCase& c = GetParam();
    // The samples come from the true parameters, but every check below is made at the fitted
    // parameters p.
    const Series s = test::Sampled([&](double x) { return c.curve(c.truth, x); }, c.from, c.to, c.n, c.sigma, 5);
    const Outcome<FitResult> fit = FitCurve(s, c.model);
    ASSERT_TRUE(fit.ok()) << fit.message();
    const std::vector<double>& p = fit->parameters;
    const std::vector<double> expected = IndependentErrors(s, c.curve, p);
    for (std::size_t k = 0; k < p.size(); ++k) {
        // A relative tolerance of 1e-4 allows for the finite-difference error of the independent
        // Jacobian.
        EXPECT_NEAR(fit->errors[k], expected[k], 1e-4 * expected[k]) << ParameterNames(c.model)[k];
    }
    // At a least-squares minimum the residuals are orthogonal to every column
    // of the Jacobian; measured against the sizes of both.
    const Matrix j = NumericalJacobian(s, c.curve, p);
    for (std::size_t k = 0; k < p.size(); ++k) {
        // g is the k-th component of Jᵀr, which is −½ of the gradient of the squared residuals. By
        // Cauchy–Schwarz, |g| ≤ √(jj·rr), so the test asks that the cosine between column k and
        // the residuals be below 1e-6, whatever the scale of the data.
        double g = 0, jj = 0, rr = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double r = s.y[i] - c.curve(p, s.x[i]);
            g += j[i][k] * r;
            jj += j[i][k] * j[i][k];
            rr += r * r;
        }
        EXPECT_LT(std::fabs(g), 1e-6 * std::sqrt(jj * rr)) << ParameterNames(c.model)[k];
    }
    // rmse divides SS_res by n, here recomputed from the written-out curve.
    EXPECT_NEAR(fit->rmse, std::sqrt(SumOfSquares(s, c.curve, p) / static_cast<double>(s.size())), 1e-12);
}

// Each test is named by its what field, so each what has to be a unique identifier of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, IterativeErrors, testing::ValuesIn(IterativeCases()),
                         [](const testing::TestParamInfo<IterativeCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace movrant::analysis
