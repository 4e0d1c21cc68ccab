/*
 * Maps run kinds and run ends to the words kept in the file and back, through one small table
 * each. Pen colors are written and read as space-separated "#rrggbb" items. Unknown words give an
 * empty text or nothing, so a reader can reject the row.
 */
#include "experiment/run_settings.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace movrant::exp {
namespace {

constexpr std::array<std::pair<RunKind, std::string_view>, 3> kKinds{{
    {RunKind::kYt, "yt"},
    {RunKind::kBit, "bit"},
    {RunKind::kXy, "xy"},
}};

constexpr std::array<std::pair<RunEnd, std::string_view>, 5> kEnds{{
    {RunEnd::kTime, "time"},
    {RunEnd::kCount, "count"},
    {RunEnd::kStopped, "stopped"},
    {RunEnd::kBoardLost, "board_lost"},
    {RunEnd::kAborted, "aborted"},
}};

template <typename Enum, std::size_t N>
std::string_view TextOf(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum value) {
    for (const auto& [e, text] : table) {
        if (e == value) return text;
    }
    // A value missing from the table gives an empty text.
    return {};
}

template <typename Enum, std::size_t N>
std::optional<Enum> ValueOf(const std::array<std::pair<Enum, std::string_view>, N>& table, std::string_view text) {
    for (const auto& [e, t] : table) {
        if (t == text) return e;
    }
    return std::nullopt;
}

}  // namespace

std::string_view RunKindText(RunKind kind) { return TextOf(kKinds, kind); }
std::optional<RunKind> RunKindFromText(std::string_view text) { return ValueOf(kKinds, text); }
std::string_view RunEndText(RunEnd end) { return TextOf(kEnds, end); }
std::optional<RunEnd> RunEndFromText(std::string_view text) { return ValueOf(kEnds, text); }

std::int32_t RunSettings::IntervalMs() const {
    return kind == RunKind::kXy ? xyIntervalMs : rec::TimeBaseAt(timeBase).IntervalMs();
}

std::string PenColorsText(const std::vector<std::uint32_t>& colors) {
    std::string text;
    for (const std::uint32_t color : colors) {
        char item[8];
        // Masked to 24 bits, so snprintf writes exactly seven characters and the null into item:
        // 0x12FFFF00 gives "#ffff00".
        std::snprintf(item, sizeof item, "#%06x", color & 0xFFFFFFu);
        if (!text.empty()) text += ' ';
        text += item;
    }
    return text;
}

std::optional<std::vector<std::uint32_t>> PenColorsFromText(std::string_view text) {
    std::vector<std::uint32_t> colors;
    while (!text.empty()) {
        // Each item is exactly seven characters; an empty text gives an empty list, not nothing.
        if (text.size() < 7 || text[0] != '#') return std::nullopt;
        std::uint32_t color = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, color, 16);
        // from_chars takes either letter case but no sign, and the end check rejects an item like
        // "#12 456" where the digits stop early.
        if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
        colors.push_back(color);
        text.remove_prefix(7);
        if (!text.empty()) {
            if (text[0] != ' ') return std::nullopt;
            text.remove_prefix(1);
        }
    }
    return colors;
}

}  // namespace movrant::exp
