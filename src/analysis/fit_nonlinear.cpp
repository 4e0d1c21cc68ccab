#include "analysis/fit_nonlinear.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <cmath>
#include <numeric>

#include "analysis/fit_checks.h"
#include "analysis/fit_quality.h"
#include "analysis/fit_start_values.h"
#include "analysis/gsl_errors.h"
#include "analysis/nonlinear_models.h"

namespace movrant::analysis {
namespace {

constexpr std::size_t kMaxIterations = 200;
// Steps below this share of a parameter end the iteration, far below any
// standard error; gradients are tested likewise. The test on the residuals'
// decrease is off: it can stop before the parameters have settled.
constexpr double kStepTolerance = 1e-8;
constexpr double kGradientTolerance = 1e-8;

struct Problem {
    FitModel model;
    const std::vector<double>* u;
    const std::vector<double>* y;
};

int Residuals(const gsl_vector* theta, void* data, gsl_vector* f) {
    const auto& problem = *static_cast<const Problem*>(data);
    const std::span<const double> t(theta->data, theta->size);
    for (std::size_t i = 0; i < problem.u->size(); ++i) {
        gsl_vector_set(f, i, InternalValue(problem.model, t, (*problem.u)[i], {}) - (*problem.y)[i]);
    }
    return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* theta, void* data, gsl_matrix* j) {
    const auto& problem = *static_cast<const Problem*>(data);
    const std::span<const double> t(theta->data, theta->size);
    for (std::size_t i = 0; i < problem.u->size(); ++i) {
        gsl_vector_view row = gsl_matrix_row(j, i);
        InternalValue(problem.model, t, (*problem.u)[i], std::span<double>(row.vector.data, row.vector.size));
    }
    return GSL_SUCCESS;
}

// θ where the iteration from `start` converged, or nothing.
std::optional<std::vector<double>> Iterate(Problem& problem, const std::vector<double>& start) {
    const std::size_t n = problem.u->size();
    const std::size_t p = start.size();
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = Jacobian;
    fdf.fvv = nullptr;
    fdf.n = n;
    fdf.p = p;
    fdf.params = &problem;
    gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
    settings.trs = gsl_multifit_nlinear_trs_lm;
    // Marquardt's scaling by diag(JᵀJ): Moré's, which keeps the largest
    // column norms seen, opens so wide a first trust region for a frequency
    // of many cycles per range that a damped sine needed 20 evaluations
    // instead of 6; on 1200 random fits of the four models both converged
    // alike. The normal equations (Cholesky) suffice in the scaled frame; the
    // standard errors are taken by SVD afterwards all the same.
    settings.scale = gsl_multifit_nlinear_scale_marquardt;
    settings.solver = gsl_multifit_nlinear_solver_cholesky;
    gsl_multifit_nlinear_workspace* work = gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, n, p);
    if (!work) return std::nullopt;
    const gsl_vector_const_view first = gsl_vector_const_view_array(start.data(), p);
    std::optional<std::vector<double>> theta;
    int info = 0;
    if (gsl_multifit_nlinear_init(&first.vector, &fdf, work) == GSL_SUCCESS &&
        gsl_multifit_nlinear_driver(kMaxIterations, kStepTolerance, kGradientTolerance, 0.0, nullptr, nullptr, &info,
                                    work) == GSL_SUCCESS) {
        const gsl_vector* found = gsl_multifit_nlinear_position(work);
        theta.emplace(found->data, found->data + p);
        for (const double v : *theta) {
            if (!std::isfinite(v)) theta.reset();
            if (!theta) break;
        }
    }
    gsl_multifit_nlinear_free(work);
    return theta;
}

double TotalSumOfSquares(const std::vector<double>& y) {
    const double mean = std::accumulate(y.begin(), y.end(), 0.0) / static_cast<double>(y.size());
    double ss = 0.0;
    for (const double v : y) ss += (v - mean) * (v - mean);
    return ss;
}

bool HasConstantTerm(FitModel model) { return model != FitModel::kPower; }

}  // namespace

Outcome<std::vector<double>> FitNonlinearModel(const Series& series, FitModel model) {
    using Result = Outcome<std::vector<double>>;
    UseGslStatusCodes();
    const Frame frame = FrameFor(model, series);
    std::vector<double> u(series.size());
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = frame.U(series.x[i]);
    Problem problem{model, &u, &series.y};
    const double ssTot = TotalSumOfSquares(series.y);

    std::string refusal = "Die Ausgleichsrechnung für " + QuotedTitle(model) +
                          " kommt zu keinem Ergebnis (sie konvergiert nicht); ein anderer Bereich oder ein anderes "
                          "Modell kann helfen.";
    for (const std::vector<double>& start : StartingPoints(model, u, series.y)) {
        const std::optional<std::vector<double>> theta = Iterate(problem, start);
        if (!theta) continue;
        Result parameters = PublicParameters(model, frame, *theta);
        if (!parameters) {
            refusal = parameters.message();
            continue;
        }
        bool finite = true;
        for (const double v : *parameters) finite = finite && std::isfinite(v);
        if (!finite) continue;
        // With its amplitude at zero the model is the mean line; a result
        // further off than that is a place the iteration got stuck.
        if (HasConstantTerm(model) && MeasureFit(series, model, *parameters).ssRes > ssTot * (1.0 + 1e-9)) continue;
        return parameters;
    }
    return Result::Refused(refusal);
}

}  // namespace movrant::analysis
