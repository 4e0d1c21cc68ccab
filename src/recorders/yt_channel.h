#pragma once
// The channel choices of the Y-t recorder: which inputs a sweep draws and
// exports. The index is the item index of the window's list.
#include <array>
#include <optional>
#include <string_view>

namespace movrant::rec {

enum class YtChannel : int {
    A = 0,
    B = 1,
    AB = 2,
    C = 3,
    D = 4,
    CD = 5,
    ABCD = 6,
};

inline constexpr int kYtChannelCount = 7;

// "A-Eingang" .. "ABCD-Eingang", Windows-1252 (ASCII).
std::string_view YtChannelText(YtChannel channel);

// All seven texts in item order.
std::array<std::string_view, kYtChannelCount> YtChannelTexts();

// Index 0..6; nothing for any other index.
std::optional<YtChannel> YtChannelFromIndex(int index);

// The index, or the exact item text ("ABCD-Eingang").
std::optional<YtChannel> ParseYtChannel(std::string_view text);

// Inputs drawn, bit 0 input A .. bit 3 input D; always drawn in that order.
unsigned YtChannelInputs(YtChannel channel);

// The input (1..4) of a single-input choice, or 0 for a two- or four-input one.
int YtSingleInput(YtChannel channel);

}  // namespace movrant::rec
