/*
 * Maps the seven Y-t channel choices between list index, item text and the bitmask of inputs they
 * draw. All of it comes from one row table that is indexed by the enum value.
 */
#include "recorders/yt_channel.h"

#include <charconv>

namespace movrant::rec {
namespace {

struct ChannelRow {
    std::string_view text;
    unsigned inputs;
};

// Row order must follow the enum values because Row indexes by them; bit n-1 marks input n, so C/D
// is 0b1100, which is inputs 3 and 4.
constexpr std::array<ChannelRow, kYtChannelCount> kRows{{
    {"A-Eingang", 0b0001},
    {"B-Eingang", 0b0010},
    {"A/B-Eingang", 0b0011},
    {"C-Eingang", 0b0100},
    {"D-Eingang", 0b1000},
    {"C/D-Eingang", 0b1100},
    {"ABCD-Eingang", 0b1111},
}};

const ChannelRow& Row(YtChannel channel) { return kRows[static_cast<std::size_t>(channel)]; }

}  // namespace

std::string_view YtChannelText(YtChannel channel) { return Row(channel).text; }

std::array<std::string_view, kYtChannelCount> YtChannelTexts() {
    std::array<std::string_view, kYtChannelCount> texts{};
    for (std::size_t i = 0; i < kRows.size(); ++i) texts[i] = kRows[i].text;
    return texts;
}

std::optional<YtChannel> YtChannelFromIndex(int index) {
    if (index < 0 || index >= kYtChannelCount) return std::nullopt;
    return static_cast<YtChannel>(index);
}

// A text that parses whole as an integer is taken as an index only, so "7" gives nothing rather
// than falling back to the item texts. from_chars takes a leading minus but no plus or blanks.
std::optional<YtChannel> ParseYtChannel(std::string_view text) {
    int index = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec == std::errc() && end == text.data() + text.size()) return YtChannelFromIndex(index);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // Anything else must equal an item text exactly, case included.
        if (kRows[i].text == text) return static_cast<YtChannel>(i);
    }
    return std::nullopt;
}

unsigned YtChannelInputs(YtChannel channel) { return Row(channel).inputs; }

// Only the four single-input choices name an input; AB, CD and ABCD fall to 0.
int YtSingleInput(YtChannel channel) {
    switch (channel) {
        case YtChannel::A: return 1;
        case YtChannel::B: return 2;
        case YtChannel::C: return 3;
        case YtChannel::D: return 4;
        default: return 0;
    }
}

}  // namespace movrant::rec
