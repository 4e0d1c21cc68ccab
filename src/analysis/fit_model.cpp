/*
 * Holds one table row per model with its command-line name, German title, formula and parameter
 * names, and finds rows by linear search. ModelValue and ModelGradient evaluate y and its partial
 * derivatives with the parameters in ParameterNames order. The gradient feeds StandardErrors, and
 * the value feeds MeasureFit and FitResult::ValueAt.
 */
#include "analysis/fit_model.h"

#include <cmath>

namespace movrant::analysis {
namespace {

// parameters views one of the static arrays below, so it stays valid for the whole program.
struct ModelEntry {
    FitModel model;
    std::string_view name;
    std::string_view title;
    std::string_view formula;
    std::span<const std::string_view> parameters;
};

constexpr std::string_view kLinearParameters[] = {"m", "b"};
constexpr std::string_view kProportionalParameters[] = {"A"};
// Shared by the parabola and the exponential, which both name their parameters A, B, C.
constexpr std::string_view kAbc[] = {"A", "B", "C"};
constexpr std::string_view kPowerParameters[] = {"A", "B"};
constexpr std::string_view kSineParameters[] = {"A", "B", "C", "D"};
constexpr std::string_view kDampedSineParameters[] = {"A", "T", "B", "C", "D"};

constexpr ModelEntry kModels[] = {
    {FitModel::kLinear, "linear", "Gerade", "y = m·x + b", kLinearParameters},
    {FitModel::kProportional, "proportional", "Ursprungsgerade", "y = A·x", kProportionalParameters},
    {FitModel::kQuadratic, "quadratic", "Parabel", "y = A·x² + B·x + C", kAbc},
    {FitModel::kExponential, "exponential", "Exponentialfunktion", "y = A·e^(−C·x) + B", kAbc},
    {FitModel::kPower, "power", "Potenzfunktion", "y = A·x^B", kPowerParameters},
    {FitModel::kSine, "sine", "Sinus", "y = A·sin(B·x + C) + D", kSineParameters},
    {FitModel::kDampedSine, "damped-sine", "gedämpfter Sinus", "y = A·e^(−x/T)·sin(B·x + C) + D",
     kDampedSineParameters},
};

// Falls back to the first row for a FitModel value absent from kModels, so lookups always return
// an entry.
const ModelEntry& Entry(FitModel model) {
    for (const ModelEntry& e : kModels) {
        if (e.model == model) return e;
    }
    return kModels[0];
}

}  // namespace

std::string_view ModelName(FitModel model) { return Entry(model).name; }
std::string_view ModelTitle(FitModel model) { return Entry(model).title; }
std::string_view ModelFormula(FitModel model) { return Entry(model).formula; }
std::span<const std::string_view> ParameterNames(FitModel model) { return Entry(model).parameters; }

std::optional<FitModel> ModelFromName(std::string_view name) {
    for (const ModelEntry& e : kModels) {
        if (e.name == name) return e.model;
    }
    return std::nullopt;
}

double ModelValue(FitModel model, std::span<const double> p, double x) {
    switch (model) {
    case FitModel::kLinear: return p[0] * x + p[1];
    case FitModel::kProportional: return p[0] * x;
    // Horner form: A·x² + B·x + C computed as (A·x + B)·x + C.
    case FitModel::kQuadratic: return (p[0] * x + p[1]) * x + p[2];
    // Parameters are stored A, B, C, but B is the added constant and C the rate, so p[1] is added
    // and p[2] sits in the exponent.
    case FitModel::kExponential: return p[0] * std::exp(-p[2] * x) + p[1];
    case FitModel::kPower: return p[0] * std::pow(x, p[1]);
    case FitModel::kSine: return p[0] * std::sin(p[1] * x + p[2]) + p[3];
    // Here p[1] is T, so frequency and phase sit at p[2] and p[3].
    case FitModel::kDampedSine: return p[0] * std::exp(-x / p[1]) * std::sin(p[2] * x + p[3]) + p[4];
    }
    return 0.0;
}

void ModelGradient(FitModel model, std::span<const double> p, double x, std::span<double> g) {
    switch (model) {
    case FitModel::kLinear:
        g[0] = x;
        g[1] = 1.0;
        return;
    case FitModel::kProportional:
        g[0] = x;
        return;
    case FitModel::kQuadratic:
        g[0] = x * x;
        g[1] = x;
        g[2] = 1.0;
        return;
    case FitModel::kExponential: {
        const double e = std::exp(-p[2] * x);
        g[0] = e;
        g[1] = 1.0;
        // ∂y/∂C of A·e^(−C·x) by the chain rule: −A·x·e^(−C·x).
        g[2] = -p[0] * x * e;
        return;
    }
    case FitModel::kPower: {
        const double xb = std::pow(x, p[1]);
        g[0] = xb;
        // ∂(A·x^B)/∂B = A·x^B·ln x; it is finite only for x > 0, which FitRefusal demands for this
        // model.
        g[1] = p[0] * xb * std::log(x);
        return;
    }
    case FitModel::kSine: {
        const double c = std::cos(p[1] * x + p[2]);
        g[0] = std::sin(p[1] * x + p[2]);
        g[1] = p[0] * x * c;
        g[2] = p[0] * c;
        g[3] = 1.0;
        return;
    }
    case FitModel::kDampedSine: {
        const double a = p[0], t = p[1];
        const double e = std::exp(-x / t);
        const double s = std::sin(p[2] * x + p[3]), c = std::cos(p[2] * x + p[3]);
        g[0] = e * s;
        // ∂/∂T of e^(−x/T) is e^(−x/T)·x/T², hence the division by t².
        g[1] = a * e * s * x / (t * t);
        g[2] = a * e * c * x;
        g[3] = a * e * c;
        g[4] = 1.0;
        return;
    }
    }
}

}  // namespace movrant::analysis
