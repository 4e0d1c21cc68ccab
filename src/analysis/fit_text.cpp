/*
 * Builds the German label text for a fit. A Formula helper turns each fitted parameter into text
 * rounded to that parameter's own standard error, and FormulaWithNumbers strings these pieces into
 * the model's formula. FitLabelLines then adds one line per parameter with its error, and a last
 * line for R². FitLabelText joins those lines. The separator is passed down to every number, so
 * the formula and the parameter lines use the same decimal sign.
 */
#include "analysis/fit_text.h"

#include <cmath>

#include "analysis/number_text.h"
#include "common/rounding.h"

namespace movrant::analysis {
namespace {

// Holds a reference to the fit, so it must not outlive it; it is built and used only inside
// FormulaWithNumbers.
class Formula {
public:
    Formula(const FitResult& fit, char separator) : fit_(fit), separator_(separator) {}

    // Parameter k as the label rounds it.
    std::string Number(std::size_t k) const { return Magnitude(k, fit_.parameters[k]); }
    // " + 0,10" or " − 0,10": parameter k as a term added on.
    std::string Added(std::size_t k) const {
        const double v = fit_.parameters[k];
        // The sign becomes the operator and only the magnitude is formatted, so a negative offset
        // reads " − 0,10" rather than " + -0,10".
        return (v < 0.0 ? " − " : " + ") + Magnitude(k, std::fabs(v));
    }
    // A power's exponent: negative ones in brackets.
    std::string Exponent(std::size_t k) const {
        // Brackets keep a negative exponent readable after the caret: "x^(−1,5)" instead of
        // "x^−1,5".
        return fit_.parameters[k] < 0.0 ? "(" + Number(k) + ")" : Number(k);
    }
    // The exponent of e^(−C·x): "−0,50·x" for C > 0, "0,50·x" for a growing curve.
    std::string NegatedProduct(std::size_t k) const {
        const double v = fit_.parameters[k];
        // The formula is e^(−C·x), so the minus is printed only for C ≥ 0. For example, C = 0,5
        // gives "−0,50·x", and C = −0,5 (growth) gives "0,50·x".
        return (v < 0.0 ? "" : "−") + Magnitude(k, std::fabs(v)) + "·x";
    }

private:
    // Rounds with the k-th parameter's error, so the numbers in the formula match those on the
    // parameter lines below.
    std::string Magnitude(std::size_t k, double v) const { return FormatRounded(v, fit_.errors[k], separator_); }

    const FitResult& fit_;
    char separator_;
};

std::string FormulaWithNumbers(const FitResult& fit, char separator) {
    const Formula f(fit, separator);
    // Indices follow the ParameterNames order. For example, for the exponential, index 0 is the
    // factor, 1 the offset and 2 the rate in the exponent.
    switch (fit.model) {
    case FitModel::kLinear: return "y = " + f.Number(0) + "·x" + f.Added(1);
    case FitModel::kProportional: return "y = " + f.Number(0) + "·x";
    case FitModel::kQuadratic: return "y = " + f.Number(0) + "·x²" + f.Added(1) + "·x" + f.Added(2);
    case FitModel::kExponential: return "y = " + f.Number(0) + "·e^(" + f.NegatedProduct(2) + ")" + f.Added(1);
    case FitModel::kPower: return "y = " + f.Number(0) + "·x^" + f.Exponent(1);
    case FitModel::kSine: return "y = " + f.Number(0) + "·sin(" + f.Number(1) + "·x + " + f.Number(2) + ")" + f.Added(3);
    case FitModel::kDampedSine:
        return "y = " + f.Number(0) + "·e^(−x/" + f.Number(1) + ")·sin(" + f.Number(2) + "·x + " + f.Number(3) + ")" +
               f.Added(4);
    }
    // Reached only for a model value outside the cases above, which leaves an empty formula line.
    return {};
}

}  // namespace

std::vector<std::string> FitLabelLines(const FitResult& fit, char separator) {
    std::vector<std::string> lines{FormulaWithNumbers(fit, separator)};
    // fit.parameters and fit.errors must hold at least as many entries as the model has names.
    const auto names = ParameterNames(fit.model);
    for (std::size_t k = 0; k < names.size(); ++k) {
        lines.push_back(std::string(names[k]) + " = " + FormatWithError(fit.parameters[k], fit.errors[k], separator));
    }
    // A non-finite R² gets a sentence instead of a number; a finite one is printed with four
    // decimals.
    lines.push_back(std::isfinite(fit.r2) ? "R² = " + FormatFixed(fit.r2, 4, separator)
                                          : std::string("R² = nicht bestimmt (alle y gleich)"));
    return lines;
}

std::string FitLabelText(const FitResult& fit, char separator) {
    std::string text;
    for (const std::string& line : FitLabelLines(fit, separator)) {
        // The newline goes only between lines, so the text has no trailing newline.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace movrant::analysis
