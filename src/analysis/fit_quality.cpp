/*
 * Computes fit quality from the residuals, and the parameters' standard errors from the model's
 * Jacobian. MeasureFit makes one pass over the samples to get SS_res and SS_tot. StandardErrors
 * builds J from ModelGradient, normalizes its columns and takes their SVD. It refuses a nearly
 * singular J and otherwise reads the covariance diagonal from V and the singular values.
 */
#include "analysis/fit_quality.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_vector.h>

#include <cmath>
#include <limits>
#include <memory>

#include "analysis/gsl_errors.h"

namespace movrant::analysis {
namespace {

// Singular values below this share of the largest mean a direction in
// parameter space the samples do not fix; the decomposition itself is
// accurate far beyond it.
constexpr double kSingularRatio = 1e-12;

// Deleters so that unique_ptr frees the GSL objects on every early return of StandardErrors.
struct MatrixFree {
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};
struct VectorFree {
    void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};

}  // namespace

FitQuality MeasureFit(const Series& series, FitModel model, std::span<const double> parameters) {
    const std::size_t n = series.size();
    double mean = 0.0;
    for (const double y : series.y) mean += y;
    mean /= static_cast<double>(n);
    double ssTot = 0.0;
    FitQuality q;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = series.y[i] - ModelValue(model, parameters, series.x[i]);
        q.ssRes += r * r;
        ssTot += (series.y[i] - mean) * (series.y[i] - mean);
    }
    // With all y equal SS_tot is 0, so r² is set to NaN instead of dividing by zero.
    q.r2 = ssTot > 0.0 ? 1.0 - q.ssRes / ssTot : std::numeric_limits<double>::quiet_NaN();
    q.rmse = std::sqrt(q.ssRes / static_cast<double>(n));
    return q;
}

std::optional<std::vector<double>> StandardErrors(const Series& series, FitModel model,
                                                  std::span<const double> parameters, double ssRes) {
    UseGslStatusCodes();
    const std::size_t n = series.size();
    const std::size_t p = parameters.size();
    if (n <= p) return std::nullopt;
    const std::unique_ptr<gsl_matrix, MatrixFree> j(gsl_matrix_alloc(n, p));
    const std::unique_ptr<gsl_matrix, MatrixFree> v(gsl_matrix_alloc(p, p));
    const std::unique_ptr<gsl_vector, VectorFree> s(gsl_vector_alloc(p));
    const std::unique_ptr<gsl_vector, VectorFree> work(gsl_vector_alloc(p));
    std::vector<double> gradient(p);
    std::vector<double> columnLength(p, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        ModelGradient(model, parameters, series.x[i], gradient);
        for (std::size_t k = 0; k < p; ++k) {
            gsl_matrix_set(j.get(), i, k, gradient[k]);
            columnLength[k] += gradient[k] * gradient[k];
        }
    }
    for (std::size_t k = 0; k < p; ++k) {
        columnLength[k] = std::sqrt(columnLength[k]);
        // A zero column is a parameter that changes no prediction; e.g. a sine with A = 0 has zero
        // derivatives in B and C. The negated test also rejects NaN.
        if (!(columnLength[k] > 0.0) || !std::isfinite(columnLength[k])) return std::nullopt;
        gsl_vector_view column = gsl_matrix_column(j.get(), k);
        gsl_vector_scale(&column.vector, 1.0 / columnLength[k]);
    }
    // Afterwards j holds U, v holds V, and s holds the singular values in descending order, so
    // s[0] is the largest and s[p − 1] the smallest.
    if (gsl_linalg_SV_decomp(j.get(), v.get(), s.get(), work.get()) != GSL_SUCCESS) return std::nullopt;
    const double largest = gsl_vector_get(s.get(), 0);
    const double smallest = gsl_vector_get(s.get(), p - 1);
    // E.g. largest 2 and smallest 1e-13: 1e-13 is not above 2e-12, so the parameters count as
    // inseparable.
    if (!(smallest > largest * kSingularRatio)) return std::nullopt;

    const double variance = ssRes / static_cast<double>(n - p);
    std::vector<double> errors(p);
    for (std::size_t k = 0; k < p; ++k) {
        double diagonal = 0.0;  // of (JᵀJ)⁻¹ for the scaled columns: Σ V_km² / S_m²
        for (std::size_t m = 0; m < p; ++m) {
            const double ratio = gsl_matrix_get(v.get(), k, m) / gsl_vector_get(s.get(), m);
            diagonal += ratio * ratio;
        }
        // Scaling column k by 1/L_k makes its parameter L_k times larger in the scaled frame, so
        // the error found there is divided by L_k to return to the model's units.
        errors[k] = std::sqrt(variance * diagonal) / columnLength[k];
        if (!std::isfinite(errors[k])) return std::nullopt;
    }
    return errors;
}

}  // namespace movrant::analysis
