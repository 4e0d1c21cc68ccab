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

// One significant decimal in exponent form, rounded half away from zero on the
// exact decimal expansion (glibc prints exact digits; 30 of them settle the
// third digit of any double).
std::string FormatExponent(double value) {
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
    int first = 0;
    int second = 0;
    int exponent = 0;
    if (value != 0) {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.30e", std::fabs(value));  // "d.ddd...e+XX"
        first = digits[0] - '0';
        second = digits[2] - '0';
        exponent = std::atoi(std::strchr(digits, 'e') + 1);
        if (digits[3] >= '5' && ++second == 10) {
            second = 0;
            if (++first == 10) {
                first = 1;
                ++exponent;
            }
        }
    }
    char tail[32];
    std::snprintf(tail, sizeof tail, "%d.%dE%c%04d", first, second, exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

// A decimal logarithm rounded to whole decades, held where an int keeps it
// (the infinite end of a range would otherwise overflow what follows).
int RoundedDecade(double logarithm) {
    return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(logarithm), -1000, 1000));
}

}  // namespace

std::string FormatTickLabel(double value, int width, int decimals) {
    return PadLeft(decimals < 0 ? FormatExponent(value) : FormatFixed(value, decimals, '.'), width);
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
