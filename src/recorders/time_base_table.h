#pragma once
// The 23 time bases of the Y-t and bit recorders. A row stores the sweep
// length, the samples per sweep and the chart's tick step; the timer
// interval and the time axis follow from them.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace movrant::rec {

struct TimeBase {
    std::string_view text;  // the list item, with its aligning leading blanks
    std::int32_t sweepMs;
    std::int32_t samples;
    std::int32_t xdiv;      // chart tick step in seconds; 0 lets the chart take a tenth

    std::int32_t IntervalMs() const { return sweepMs / samples; }
    std::int32_t XmaxSeconds() const { return sweepMs / 1000; }
};

inline constexpr int kTimeBaseCount = 23;
inline constexpr int kDefaultTimeBase = 3;  // " 10 Sekunden"

// Row `index`, 0..22; out-of-range indexes are clamped to the table.
const TimeBase& TimeBaseAt(int index);

// The 23 item texts in order, leading blanks included.
std::array<std::string_view, kTimeBaseCount> TimeBaseTexts();

// A row index "0".."22", or an item text with or without its leading blanks
// ("10 Sekunden", " 10 Sekunden"). Nothing for anything else.
std::optional<int> ParseTimeBase(std::string_view text);

}  // namespace movrant::rec
