/*
 * Checks the conversions between Windows-1252, UTF-8 and DOS code page 850. It covers a full round
 * trip, single known characters and the '?' replacement for text with no Windows-1252 form. It
 * also checks that upper-casing changes ASCII letters only.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/text_codec.h"

namespace movrant {
namespace {

TEST(TextCodec, Windows1252RoundTripsEveryByte) {
    std::string all;
    // The loop starts at 1, so byte 0 is not part of the round trip; each of the other 255 bytes
    // must come back unchanged.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(TextCodec, KnownCharacters) {
    EXPECT_EQ(Win1252ToUtf8("\xE4"), "ä");
    EXPECT_EQ(Win1252ToUtf8("\x80"), "€");   // differs from Latin-1
    EXPECT_EQ(Win1252ToUtf8("\xB0" "C"), "°C");
    EXPECT_EQ(Utf8ToWin1252("Eingänge"), "Eing\xE4nge");
    EXPECT_EQ(Utf8ToWin1252("€ ☃"), "\x80 ?");   // no Windows-1252 form: '?'
    EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");     // cut sequence
    EXPECT_EQ(Utf8ToWin1252("\xFF\xFE"), "??");  // never valid in UTF-8
}

TEST(TextCodec, DosCodePage850) {
    EXPECT_EQ(Cp850ToWin1252("\xF8" "C"), "\xB0" "C");  // degree sign
    EXPECT_EQ(Cp850ToWin1252("\x84\x94\x81\xE1"), "\xE4\xF6\xFC\xDF");
    EXPECT_EQ(Cp850ToWin1252("Temperatur"), "Temperatur");
}

TEST(TextCodec, UpperAsciiLeavesOtherBytesAlone) {
    EXPECT_EQ(UpperAscii("Eing\xE4nge z"), "EING\xE4NGE Z");
}

}  // namespace
}  // namespace movrant
