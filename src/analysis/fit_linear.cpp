/*
 * Fits the three models that are linear in their parameters with GSL's closed-form routines. Each
 * parameter comes back with its standard error, the square root of the matching diagonal entry of
 * GSL's covariance. FitLinearModel dispatches by model: the straight lines use gsl_fit_linear and
 * gsl_fit_mul, and the parabola builds a design matrix for gsl_multifit_linear.
 */
#include "analysis/fit_linear.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_fit.h>
#include <gsl/gsl_multifit.h>

#include <cmath>
#include <memory>

#include "analysis/gsl_errors.h"

namespace movrant::analysis {
namespace {

std::optional<ParameterEstimate> FitQuadratic(const Series& series) {
    const std::size_t n = series.size();
    constexpr std::size_t p = 3;
    // The four GSL objects are freed by hand at the end, so the body keeps a single exit after the
    // frees rather than returning early.
    gsl_matrix* design = gsl_matrix_alloc(n, p);
    gsl_vector* c = gsl_vector_alloc(p);
    gsl_matrix* cov = gsl_matrix_alloc(p, p);
    gsl_multifit_linear_workspace* work = gsl_multifit_linear_alloc(n, p);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = series.x[i];
        // Columns in the order x², x, 1, so that c comes out as A, B, C in ParameterNames order.
        gsl_matrix_set(design, i, 0, x * x);
        gsl_matrix_set(design, i, 1, x);
        gsl_matrix_set(design, i, 2, 1.0);
    }
    const gsl_vector_const_view y = gsl_vector_const_view_array(series.y.data(), n);
    double chisq = 0.0;
    const int status = gsl_multifit_linear(design, &y.vector, c, cov, &chisq, work);
    std::optional<ParameterEstimate> estimate;
    if (status == GSL_SUCCESS) {
        estimate.emplace();
        for (std::size_t k = 0; k < p; ++k) {
            estimate->parameters.push_back(gsl_vector_get(c, k));
            // cov is s²·(XᵀX)⁻¹, so its diagonal square roots are the standard errors of A, B and
            // C.
            estimate->errors.push_back(std::sqrt(gsl_matrix_get(cov, k, k)));
        }
    }
    gsl_multifit_linear_free(work);
    gsl_matrix_free(cov);
    gsl_vector_free(c);
    gsl_matrix_free(design);
    return estimate;
}

}  // namespace

bool IsLinearModel(FitModel model) {
    return model == FitModel::kLinear || model == FitModel::kProportional || model == FitModel::kQuadratic;
}

std::optional<ParameterEstimate> FitLinearModel(const Series& series, FitModel model) {
    UseGslStatusCodes();
    const std::size_t n = series.size();
    const double* x = series.x.data();
    const double* y = series.y.data();
    switch (model) {
    case FitModel::kLinear: {
        double b = 0, m = 0, covBB = 0, covBM = 0, covMM = 0, sumsq = 0;
        if (gsl_fit_linear(x, 1, y, 1, n, &b, &m, &covBB, &covBM, &covMM, &sumsq) != GSL_SUCCESS) return std::nullopt;
        // gsl_fit_linear yields the intercept before the slope; they are swapped here into the m,
        // b order of ParameterNames.
        return ParameterEstimate{{m, b}, {std::sqrt(covMM), std::sqrt(covBB)}};
    }
    case FitModel::kProportional: {
        double a = 0, covAA = 0, sumsq = 0;
        if (gsl_fit_mul(x, 1, y, 1, n, &a, &covAA, &sumsq) != GSL_SUCCESS) return std::nullopt;
        return ParameterEstimate{{a}, {std::sqrt(covAA)}};
    }
    case FitModel::kQuadratic:
        return FitQuadratic(series);
    default:
        return std::nullopt;
    }
}

}  // namespace movrant::analysis
