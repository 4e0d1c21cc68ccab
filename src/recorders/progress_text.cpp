/*
 * Formats the status texts the recorder pages show: sweep progress in the time base's unit,
 * current input values and the X-Y points still free. SweepUnitOf picks the unit from the sweep
 * length, TimeText renders a millisecond count in it, and SweepProgressText joins elapsed and
 * total. The value texts reuse ExportNumber and ConvertedValue, so they read like the exports.
 */
#include "recorders/progress_text.h"

#include <algorithm>
#include <cstdio>

#include "recorders/export_text.h"

namespace movrant::rec {
namespace {

constexpr std::int32_t kMinuteMs = 60'000;
constexpr std::int32_t kHourMs = 60 * kMinuteMs;

// "m:ss" of whole seconds, "h:mm" of whole minutes: `major` and the two-digit
// `minor`.
std::string ClockText(std::uint32_t major, std::uint32_t minor) {
    char text[24];
    std::snprintf(text, sizeof text, "%u:%02u", major, minor);
    return text;
}

std::string TimeText(std::uint32_t ms, SweepUnit unit, char decimalSeparator, bool tenths) {
    switch (unit) {
        case SweepUnit::kSeconds: {
            std::string text = std::to_string(ms / 1000);
            if (tenths) {
                text += decimalSeparator;
                // Tenths are truncated, not rounded: 4299 ms gives "4,2" with a comma separator.
                text += static_cast<char>('0' + ms / 100 % 10);
            }
            return text;
        }
        // 75,000 ms reads "1:15".
        case SweepUnit::kMinutes: return ClockText(ms / kMinuteMs, ms / 1000 % 60);
        // 4,380,000 ms reads "1:13": one whole hour, then 73 minutes modulo 60.
        case SweepUnit::kHours: return ClockText(ms / kHourMs, ms / kMinuteMs % 60);
    }
    return {};
}

std::string_view UnitText(SweepUnit unit) {
    switch (unit) {
        case SweepUnit::kSeconds: return "s";
        case SweepUnit::kMinutes: return "min";
        case SweepUnit::kHours: return "h";
    }
    return {};
}

}  // namespace

SweepUnit SweepUnitOf(std::int32_t sweepMs) {
    // The time-base table names whole seconds up to a minute, whole minutes
    // up to an hour, and hours beyond.
    if (sweepMs <= kMinuteMs) return SweepUnit::kSeconds;
    if (sweepMs <= kHourMs) return SweepUnit::kMinutes;
    return SweepUnit::kHours;
}

std::string SweepProgressText(std::uint32_t elapsedMs, std::int32_t sweepMs, char decimalSeparator) {
    // A negative sweep length counts as 0, and the elapsed time is capped at the length, so the
    // text never runs past the total.
    const std::uint32_t length = static_cast<std::uint32_t>(std::max(sweepMs, 0));
    const SweepUnit unit = SweepUnitOf(sweepMs);
    const bool seconds = unit == SweepUnit::kSeconds;
    // Only a seconds sweep shows tenths, and only on the elapsed part; the total is always whole.
    std::string text = TimeText(std::min(elapsedMs, length), unit, decimalSeparator, seconds);
    // A decimal number reads as a time only with its unit; "m:ss" and "h:mm"
    // name theirs once, at the end.
    if (seconds) text += " s";
    text += " von ";
    text += TimeText(length, unit, decimalSeparator, false);
    text += ' ';
    text += UnitText(unit);
    return text;
}

std::string YtValueText(const YtSample& sample, int input, const InputScales& scales, char decimalSeparator) {
    // Maps input 1..4 to the letters A..D, so it relies on the input lying in that range.
    std::string text(1, static_cast<char>('A' + input - 1));
    text += ": ";
    text += ExportNumber(ConvertedValue(sample.Raw(input), input, scales), decimalSeparator);
    text += ' ';
    const SensorDefinition* definition = scales.Definition(input);
    if (definition) {
        text += definition->Unit.View();
    } else {
        text += 'V';
    }
    return text;
}

std::vector<YtInputValue> YtValueTexts(const YtSample& sample, YtChannel channel, const InputScales& scales,
                                       char decimalSeparator) {
    std::vector<YtInputValue> values;
    const unsigned inputs = YtChannelInputs(channel);
    for (int input = 1; input <= 4; ++input) {
        if ((inputs & (1u << (input - 1))) == 0) continue;
        values.push_back({input, YtValueText(sample, input, scales, decimalSeparator)});
    }
    return values;
}

std::string XyPointsLeftText(std::int32_t pointsLeft) {
    // A negative count reads as "noch 0 Punkte".
    const std::int32_t left = std::max(pointsLeft, 0);
    std::string digits = std::to_string(left);
    // Inserts a dot every three digits from the right: 1234567 becomes 1.234.567. Stopping at at >
    // 0 keeps a dot off the front, so 123 stays 123.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, '.');
    // The singular is used only for exactly one point; zero takes the plural.
    return "noch " + digits + (left == 1 ? " Punkt" : " Punkte");
}

}  // namespace movrant::rec
