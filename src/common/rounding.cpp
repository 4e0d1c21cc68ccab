/*
 * Every integer rounding ends in Saturate, which gives 0 for NaN and clamps values beyond the
 * int64 range, so no double-to-integer cast goes out of range; FormatFixed instead rounds on
 * decimal text.
 */
#include "common/rounding.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace movrant {
namespace {

std::int64_t Saturate(double value) {
    // 2^63 itself would overflow the cast; any double strictly between -kMax and kMax truncates to
    // an int64 in range.
    constexpr double kMax = 9223372036854774784.0;  // largest double below 2^63
    if (std::isnan(value)) return 0;
    if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::int64_t RoundHalfEven(double value) {
    // Plus infinity saturates to the int64 maximum, minus infinity to the minimum, and NaN gives
    // 0.
    if (!std::isfinite(value)) return std::isnan(value) ? 0 : Saturate(value);
    // nearbyint honours the default rounding mode, which is to-nearest-even.
    return Saturate(std::nearbyint(value));
}

std::int32_t RoundHalfEven32(double value) {
    const std::int64_t v = RoundHalfEven(value);
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int64_t Truncate(double value) { return Saturate(std::trunc(value)); }

std::string FormatFixed(double value, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    // Print more digits than wanted from the exact binary value (glibc prints
    // exact decimal expansions), then round the decimal text half away from zero.
    char buf[400];
    // The 25 extra digits make the first dropped digit decide the rounding: 2.675 is stored as
    // 2.67499999..., so at 2 decimals frac[2] is '4' and the text is 2.67.
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 25, std::fabs(value));
    std::string digits(buf);
    const std::size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    const bool roundUp = frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(decimals));
    // The carry runs left through nines: 9.96 at 1 decimal keeps "99", which becomes "100" and
    // then 10.0.
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    const std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
    std::string out = kept.substr(0, intLen);
    if (decimals > 0) {
        out.push_back(separator);
        out += kept.substr(intLen);
    }
    // A value that rounds to zero, such as -0.004 at 2 decimals, prints as 0.00 with no minus
    // sign.
    bool allZero = out.find_first_not_of(std::string("0") + separator) == std::string::npos;
    if (std::signbit(value) && !allZero) out.insert(out.begin(), '-');
    return out;
}

}  // namespace movrant
