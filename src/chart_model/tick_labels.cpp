#include "chart_model/tick_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/rounding.h"

namespace movrant {
namespace {

std::string PadLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Exponent form with `decimals` digits after the mantissa's point, rounded
// half away from zero on the exact decimal expansion (glibc prints exact
// digits; 40 of them settle every digit an axis can ask for).
std::string FormatExponent(double value, int decimals) {
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
    std::string mantissa(static_cast<std::size_t>(decimals) + 1, '0');
    int exponent = 0;
    if (value != 0) {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.40e", std::fabs(value));  // "d.ddd...e+XX"
        mantissa[0] = digits[0];
        for (int k = 1; k <= decimals; ++k) mantissa[static_cast<std::size_t>(k)] = digits[k + 1];
        exponent = std::atoi(std::strchr(digits, 'e') + 1);
        if (digits[decimals + 2] >= '5') {
            int k = decimals;
            while (k >= 0 && mantissa[static_cast<std::size_t>(k)] == '9') mantissa[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0) {
                ++mantissa[static_cast<std::size_t>(k)];
            } else {  // 9.9 became 10.0
                mantissa[0] = '1';
                ++exponent;
            }
        }
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + mantissa.substr(0, 1) + '.' + mantissa.substr(1) + tail;
}

// A decimal logarithm rounded to whole decades, held where an int keeps it
// (the infinite end of a range would otherwise overflow what follows).
int RoundedDecade(double logarithm) {
    return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(logarithm), -1000, 1000));
}

// A double shows no more than 17 significant digits; digits beyond that
// cannot tell two values apart.
constexpr int kMaxExtraDigits = 17;

// The label with `extra` more digits than the axis's decimals ask for.
std::string FormatWithExtraDigits(double value, int width, int decimals, int extra) {
    return PadLeft(decimals < 0 ? FormatExponent(value, 1 + extra) : FormatFixed(value, decimals + extra, '.'), width);
}

// True when no two different finite values share a text. Rounding keeps the
// order of the values, so only neighbours in that order can share one.
bool TellsApart(const std::vector<double>& values, const std::vector<std::string>& texts) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::isfinite(values[i])) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    for (std::size_t k = 1; k < order.size(); ++k) {
        const std::size_t a = order[k - 1];
        const std::size_t b = order[k];
        if (values[a] != values[b] && texts[a] == texts[b]) return false;
    }
    return true;
}

}  // namespace

std::string FormatTickLabel(double value, int width, int decimals) {
    return FormatWithExtraDigits(value, width, decimals, 0);
}

std::vector<std::string> FormatAxisLabels(const std::vector<double>& values, int width, int decimals) {
    std::vector<std::string> texts(values.size());
    for (int extra = 0; extra <= kMaxExtraDigits; ++extra) {
        for (std::size_t i = 0; i < values.size(); ++i)
            texts[i] = FormatWithExtraDigits(values[i], width, decimals, extra);
        if (TellsApart(values, texts)) break;
    }
    return texts;
}

int LinearAxisDecimals(double min, double step) {
    int decimals = 1;
    if (std::fabs(min) > 0) decimals = RoundedDecade(std::log10(std::fabs(min))) + 1;
    if (step == std::trunc(step)) decimals = 0;
    return decimals;
}

int LogAxisDecimals(double min) {
    const double decade = std::log10(min);
    return decade < 0 ? RoundedDecade(-decade) : 0;
}

}  // namespace movrant
