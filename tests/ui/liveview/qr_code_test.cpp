// The QR matrix of an address: the version a code of its length needs at
// error correction level M in 8-bit mode, and the modules read from the
// right bit (the three finder patterns show it).
#include <gtest/gtest.h>

#include <string>

#include "ui/liveview/qr_code.h"

namespace {

using movrant::ui::EncodeQr;
using movrant::ui::QrMatrix;

TEST(QrCode, TheVersionFitsTheAddressLength) {
    // 8-bit capacity at level M: version 1 holds 14 bytes, 2 holds 26, 3
    // holds 42, 4 holds 62.
    const struct {
        std::string text;
        int version;
    } cases[] = {
        {"http://a.b:80/", 1},                              // 14
        {"http://a.bc:80/", 2},                             // 15
        {"http://127.0.0.1:8080/", 2},                      // 22
        {"http://192.168.100.200:65535/", 3},               // 29
        {"http://[fe80::1234:5678:9abc:def0:1]:8080/", 3},    // 42
        {"http://[fe80::1234:5678:9abc:def0:1:2]:8080/", 4},  // 44
    };
    for (const auto& c : cases) {
        const auto matrix = EncodeQr(c.text);
        ASSERT_TRUE(matrix) << c.text;
        EXPECT_EQ(matrix->version, c.version) << c.text;
        EXPECT_EQ(matrix->width, 17 + 4 * c.version) << c.text;
        EXPECT_EQ(matrix->dark.size(), static_cast<std::size_t>(matrix->width * matrix->width)) << c.text;
    }
}

// A finder pattern: a dark 7 x 7 ring, a light ring inside, a dark 3 x 3 core.
bool FinderAt(const QrMatrix& m, int left, int top) {
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int ring = std::min(std::min(x, y), std::min(6 - x, 6 - y));
            const bool dark = ring != 1;
            if (m.Dark(left + x, top + y) != dark) return false;
        }
    }
    return true;
}

TEST(QrCode, TheFinderPatternsSitInThreeCorners) {
    const auto matrix = EncodeQr("http://192.168.1.20:8080/");
    ASSERT_TRUE(matrix);
    const int far = matrix->width - 7;
    EXPECT_TRUE(FinderAt(*matrix, 0, 0));
    EXPECT_TRUE(FinderAt(*matrix, far, 0));
    EXPECT_TRUE(FinderAt(*matrix, 0, far));
    EXPECT_FALSE(FinderAt(*matrix, far, far));
}

TEST(QrCode, TooLongATextHasNoCode) { EXPECT_FALSE(EncodeQr(std::string(3000, 'x'))); }

}  // namespace
