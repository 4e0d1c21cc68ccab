#pragma once
// The curve models a fit can take: their names on the command line and in
// JSON, their German titles, formulas and parameter names, and their values
// and derivatives for drawing a fitted curve and for its standard errors.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace movrant::analysis {

enum class FitModel {
    kLinear,        // y = m·x + b
    kProportional,  // y = A·x
    kQuadratic,     // y = A·x² + B·x + C
    kExponential,   // y = A·e^(−C·x) + B
    kPower,         // y = A·x^B, x > 0
    kSine,          // y = A·sin(B·x + C) + D; A ≥ 0, B > 0, 0 ≤ C < 2π
    kDampedSine,    // y = A·e^(−x/T)·sin(B·x + C) + D; A ≥ 0, T > 0, B > 0, 0 ≤ C < 2π
};

inline constexpr FitModel kFitModels[] = {FitModel::kLinear,      FitModel::kProportional, FitModel::kQuadratic,
                                          FitModel::kExponential, FitModel::kPower,        FitModel::kSine,
                                          FitModel::kDampedSine};

// "linear", "proportional", "quadratic", "exponential", "power", "sine", "damped-sine".
std::string_view ModelName(FitModel model);
std::optional<FitModel> ModelFromName(std::string_view name);

// German, for menus and messages: "Gerade", "Exponentialfunktion", ...
std::string_view ModelTitle(FitModel model);

// The formula with the parameters' names, UTF-8: "y = A·e^(−C·x) + B".
std::string_view ModelFormula(FitModel model);

// The parameters in the order results hold them: linear m, b; proportional A;
// quadratic A, B, C; exponential A, B, C; power A, B; sine A, B, C, D;
// damped sine A, T, B, C, D.
std::span<const std::string_view> ParameterNames(FitModel model);
inline std::size_t ParameterCount(FitModel model) { return ParameterNames(model).size(); }

// y at x for the parameters `p` (in ParameterNames order).
double ModelValue(FitModel model, std::span<const double> p, double x);

// The derivatives of y at x by each parameter, into `gradient` (one per parameter).
void ModelGradient(FitModel model, std::span<const double> p, double x, std::span<double> gradient);

}  // namespace movrant::analysis
