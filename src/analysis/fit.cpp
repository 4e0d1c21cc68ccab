/*
 * Runs a whole fit. FitRefusal screens the samples first. Linear models then go to FitLinearModel,
 * which returns parameters and errors together; the others go to FitNonlinearModel, which returns
 * parameters only. Parameters must be finite before MeasureFit computes r², RMSE and SS_res, and
 * for the nonlinear models that SS_res then feeds StandardErrors. Every failure on the way becomes
 * a Refused outcome with a German message, so an Ok result has finite parameters, errors and RMSE.
 */
#include "analysis/fit.h"

#include <cmath>

#include "analysis/fit_checks.h"
#include "analysis/fit_linear.h"
#include "analysis/fit_nonlinear.h"
#include "analysis/fit_quality.h"
#include "analysis/gsl_errors.h"

namespace movrant::analysis {
namespace {

std::string NotRepresentable(FitModel model) {
    return "Die Ausgleichsrechnung für " + QuotedTitle(model) + " liefert für diese Messwerte keine darstellbaren Zahlen.";
}

std::string Undetermined(FitModel model) {
    return QuotedTitle(model) +
           " ist für diese Messwerte nicht bestimmt: ihre Parameter lassen sich aus ihnen nicht voneinander trennen.";
}

bool AllFinite(const std::vector<double>& values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

Outcome<FitResult> FitCurve(const Series& series, FitModel model) {
    UseGslStatusCodes();
    if (const std::optional<std::string> refusal = FitRefusal(series, model)) {
        return Outcome<FitResult>::Refused(*refusal);
    }
    FitResult result;
    result.model = model;
    result.n = series.size();
    if (IsLinearModel(model)) {
        std::optional<ParameterEstimate> estimate = FitLinearModel(series, model);
        if (!estimate) return Outcome<FitResult>::Refused(Undetermined(model));
        result.parameters = std::move(estimate->parameters);
        result.errors = std::move(estimate->errors);
    } else {
        Outcome<std::vector<double>> parameters = FitNonlinearModel(series, model);
        if (!parameters) return Outcome<FitResult>::Refused(parameters.message());
        result.parameters = std::move(parameters.value());
    }
    // Checked before MeasureFit so that r², RMSE and SS_res are never computed from infinite or
    // NaN parameters.
    if (!AllFinite(result.parameters)) return Outcome<FitResult>::Refused(NotRepresentable(model));
    const FitQuality quality = MeasureFit(series, model, result.parameters);
    result.r2 = quality.r2;
    result.rmse = quality.rmse;
    // Linear models already have their errors from GSL; only the nonlinear ones need the
    // Jacobian-based estimate, which uses the SS_res just measured.
    if (!IsLinearModel(model)) {
        std::optional<std::vector<double>> errors = StandardErrors(series, model, result.parameters, quality.ssRes);
        if (!errors) return Outcome<FitResult>::Refused(Undetermined(model));
        result.errors = std::move(*errors);
    }
    // r² is left out of this test: it is NaN by design when all y are equal, and that must not
    // refuse the fit.
    if (!AllFinite(result.errors) || !std::isfinite(result.rmse)) {
        return Outcome<FitResult>::Refused(NotRepresentable(model));
    }
    return Outcome<FitResult>::Ok(std::move(result));
}

}  // namespace movrant::analysis
