/*
 * Checks the seven Y-t channel choices: their texts, the bit mask of their inputs with A in the
 * lowest bit, and the single input number, or 0 for a combined choice. It also checks parsing from
 * the text or from the row index, and that any other text or index is refused.
 */
#include <gtest/gtest.h>

#include "recorders/yt_channel.h"

namespace movrant::rec {
namespace {

TEST(YtChannel, SevenChoicesWithTheirInputs) {
    const struct {
        const char* text;
        unsigned inputs;
        int single;
    } rows[] = {{"A-Eingang", 0b0001, 1}, {"B-Eingang", 0b0010, 2},  {"A/B-Eingang", 0b0011, 0},
                {"C-Eingang", 0b0100, 3}, {"D-Eingang", 0b1000, 4},  {"C/D-Eingang", 0b1100, 0},
                {"ABCD-Eingang", 0b1111, 0}};
    const auto texts = YtChannelTexts();
    for (int i = 0; i < kYtChannelCount; ++i) {
        const auto& r = rows[i];
        const YtChannel channel = *YtChannelFromIndex(i);
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], r.text);
        EXPECT_EQ(YtChannelText(channel), r.text);
        EXPECT_EQ(YtChannelInputs(channel), r.inputs) << r.text;
        EXPECT_EQ(YtSingleInput(channel), r.single) << r.text;
        EXPECT_EQ(ParseYtChannel(r.text), channel);
        EXPECT_EQ(ParseYtChannel(std::to_string(i)), channel);
    }
}

// Parsing is exact: a lowercase text, a trailing blank, "ABCD" without its suffix, "1x", and
// indexes outside 0 to 6 all give no channel.
TEST(YtChannel, UnknownChoicesAreRefused) {
    for (const char* text : {"7", "-1", "", "a-eingang", "A-Eingang ", "ABCD", "1x"}) {
        EXPECT_FALSE(ParseYtChannel(text).has_value()) << text;
    }
    EXPECT_FALSE(YtChannelFromIndex(7).has_value());
}

}  // namespace
}  // namespace movrant::rec
