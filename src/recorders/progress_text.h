#pragma once
// What a recorder page says about the recording in progress, for a class
// that watches from the back row: how far a sweep has got in the units of
// its time base, the current value of each input a Y-t sweep shows, and how
// many points the X-Y memory still takes. Plain Windows-1252 text; the pages
// only show it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recorders/chart_value.h"
#include "recorders/samples.h"
#include "recorders/yt_channel.h"

namespace movrant::rec {

// The unit a sweep's progress reads in: the one its time-base item names.
enum class SweepUnit { kSeconds, kMinutes, kHours };
SweepUnit SweepUnitOf(std::int32_t sweepMs);

// "4,2 s von 10 s", "1:12 von 20:00 min", "3:05 von 24:00 h": the time
// passed (whole tenths, seconds or minutes already gone, as a clock counts)
// against the sweep's length; never more than the length.
std::string SweepProgressText(std::uint32_t elapsedMs, std::int32_t sweepMs, char decimalSeparator);

// "A: 2,35 V", or with a definition its value and unit ("B: 21,50 °C").
std::string YtValueText(const YtSample& sample, int input, const InputScales& scales, char decimalSeparator);

// The value of every input `channel` shows, in the order A..D: the input
// (1..4, which is also its trace's pen) with its text.
struct YtInputValue {
    int input;
    std::string text;
};
std::vector<YtInputValue> YtValueTexts(const YtSample& sample, YtChannel channel, const InputScales& scales,
                                       char decimalSeparator);

// "noch 7.905 Punkte" (thousands grouped as in German), "noch 1 Punkt".
std::string XyPointsLeftText(std::int32_t pointsLeft);

// Shown from the moment the X-Y memory is full until the next start.
inline constexpr std::string_view kXyMemoryFullText = "Speicher voll: Aufzeichnung angehalten";

}  // namespace movrant::rec
