/*
 * Holds the fixed time-base rows, looks them up by index, lists their display texts and parses
 * user input to a row. Lookup by index clamps out-of-range values to the first or last row, while
 * ParseTimeBase rejects them. ParseTimeBase accepts either a bare index or a row's text, ignoring
 * leading blanks on both the input and the row.
 */
#include "recorders/time_base_table.h"

#include <charconv>

namespace movrant::rec {
namespace {

// Up to 20 s at the fastest 20 ms; longer sweeps keep 1000, from 20 minutes
// on 1500 samples (the buffer's size).
constexpr std::array<TimeBase, kTimeBaseCount> kRows{{
    {"   1 Sekunde", 1000, 50, 0},
    {"   2 Sekunden", 2000, 100, 0},
    {"   5 Sekunden", 5000, 250, 0},
    {" 10 Sekunden", 10000, 500, 0},
    {" 20 Sekunden", 20000, 1000, 0},
    {" 30 Sekunden", 30000, 1000, 2},
    {" 50 Sekunden", 50000, 1000, 5},
    {" 60 Sekunden", 60000, 1000, 5},
    {"   2 Minuten", 120000, 1000, 10},
    {"   5 Minuten", 300000, 1000, 30},
    {" 10 Minuten", 600000, 1000, 50},
    {" 20 Minuten", 1200000, 1500, 100},
    {" 30 Minuten", 1800000, 1500, 200},
    {" 50 Minuten", 3000000, 1500, 500},
    {" 60 Minuten", 3600000, 1500, 600},
    {"   2 Stunden", 7200000, 1500, 0},
    {"   3 Stunden", 10800000, 1500, 0},
    {"   4 Stunden", 14400000, 1500, 0},
    {"   6 Stunden", 21600000, 1500, 0},
    {"   8 Stunden", 28800000, 1500, 0},
    {" 10 Stunden", 36000000, 1500, 0},
    {" 12 Stunden", 43200000, 1500, 0},
    {" 24 Stunden", 86400000, 1500, 0},
}};

std::string_view TrimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A text of blanks only, or an empty one, gives an empty view.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

const TimeBase& TimeBaseAt(int index) {
    if (index < 0) index = 0;
    // -3 gives the first row and 99 gives the last row.
    if (index >= kTimeBaseCount) index = kTimeBaseCount - 1;
    return kRows[static_cast<std::size_t>(index)];
}

std::array<std::string_view, kTimeBaseCount> TimeBaseTexts() {
    std::array<std::string_view, kTimeBaseCount> texts{};
    for (std::size_t i = 0; i < kRows.size(); ++i) texts[i] = kRows[i].text;
    return texts;
}

std::optional<int> ParseTimeBase(std::string_view text) {
    int index = -1;
    // from_chars accepts no leading blank or plus sign, so " 3" falls through to the text match.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    // Only a text that is entirely a number counts as an index; "3x" parses a 3 but falls through
    // to the text match.
    if (ec == std::errc() && end == text.data() + text.size()) {
        // A whole number outside the table is rejected outright, with no attempt at a text match.
        if (index >= 0 && index < kTimeBaseCount) return index;
        return std::nullopt;
    }
    // Row texts are padded with leading blanks for alignment, so both sides are trimmed: "10
    // Minuten" matches row " 10 Minuten".
    const std::string_view wanted = TrimLeadingBlanks(text);
    // Input that is empty or all blanks matches no row.
    if (wanted.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (TrimLeadingBlanks(kRows[i].text) == wanted) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace movrant::rec
