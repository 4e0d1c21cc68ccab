// Line rasterisation: the end pixel stays untouched in either direction,
// exclusive-or restores, and clipping leaves the visible pixels unchanged.
#include "chart_model/segment_raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace movrant {
namespace {

// kBlack has the top byte set and kWhite does not. A pixel drawn with kWhite in Copy mode reads
// back as kWhite | kBlack, because Copy makes the colour opaque.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

// Pixels are stored row by row, with the row length equal to the width. Buffer's view points into
// the vector, so it holds only while the vector keeps its size.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t fill = kBlack) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    PixelBuffer Buffer() { return {pixels.data(), width, height, width}; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    // Prints '.' for black and '#' for any other colour, one text line per row, so expected shapes
    // can be written as strings.
    std::string Rows() const {  // '#' where not black
        std::string out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) out += At(x, y) == kBlack ? '.' : '#';
            out += '\n';
        }
        return out;
    }
};

struct ShapeCase {
    const char* name;
    int x1, y1, x2, y2;
    const char* rows;
};

// (1,1)→(5,1) sets x = 1..4, and the reverse sets x = 5..2. The shallow line sets x = 0..5 over
// three rows without (6,2), and a point to itself sets nothing.
TEST(SegmentRaster, EndPixelIsLeftOutInEveryDirection) {
    const ShapeCase cases[] = {
        {"rightwards", 1, 1, 5, 1, ".......\n.####..\n.......\n"},
        {"leftwards", 5, 1, 1, 1, ".......\n..####.\n.......\n"},
        {"downwards", 3, 0, 3, 2, "...#...\n...#...\n.......\n"},
        {"upwards", 3, 2, 3, 0, ".......\n...#...\n...#...\n"},
        {"diagonal", 0, 0, 3, 3, "#......\n.#.....\n..#....\n"},
        {"shallow", 0, 0, 6, 2, "##.....\n..###..\n.....#.\n"},
        {"single point", 2, 1, 2, 1, ".......\n.......\n.......\n"},
    };
    for (const ShapeCase& c : cases) {
        Picture p(7, 3);
        RasterSegment(p.Buffer(), c.x1, c.y1, c.x2, c.y2, kWhite, PenMode::Copy);
        EXPECT_EQ(p.Rows(), c.rows) << c.name;
    }
}

TEST(SegmentRaster, CopySetsTheOpaqueColour) {
    Picture p(4, 1, 0xFF123456u);
    RasterSegment(p.Buffer(), 0, 0, 4, 0, 0x00ABCDEFu, PenMode::Copy);
    EXPECT_EQ(p.At(0, 0), 0xFFABCDEFu);
}

// Xor with a pen whose top byte is zero keeps alpha: 0xFF000080 ^ 0x00FFFF00 = 0xFFFFFF80. A
// second identical pass undoes the first, and index 45, pixel (5,2), must come back unchanged too.
TEST(SegmentRaster, ExclusiveOrTwiceRestoresAndKeepsAlpha) {
    Picture p(20, 20, 0xFF000080u);
    p.pixels[45] = 0xFF00FF00u;
    const Picture before = p;
    RasterSegment(p.Buffer(), 2, 1, 17, 13, 0xFFFF00u, PenMode::Xor);
    EXPECT_EQ(p.At(2, 1), 0xFFFFFF80u);  // yellow over navy
    EXPECT_NE(p.pixels, before.pixels);
    RasterSegment(p.Buffer(), 2, 1, 17, 13, 0xFFFF00u, PenMode::Xor);
    EXPECT_EQ(p.pixels, before.pixels);
}

// A segment cut at the picture's edges sets exactly the pixels that the
// same segment sets inside a larger picture.
TEST(SegmentRaster, ClippingKeepsThePixelsOfTheWholeLine) {
    // Shifted by 150, every endpoint falls in 1..399, so the 400-pixel picture draws each line
    // whole while the 100-pixel one must clip it. Under Xor, a pixel visited twice would show as
    // cleared.
    constexpr int kBig = 400, kOffset = 150, kSmall = 100;
    const int lines[][4] = {{-120, -40, 220, 90},  {230, 10, -140, 70}, {50, -150, 60, 240},
                            {-10, 99, 110, 99},    {99, -50, 0, 249},    {-149, -149, 249, 249}};
    for (const auto& l : lines) {
        Picture big(kBig, kBig), small(kSmall, kSmall);
        RasterSegment(big.Buffer(), l[0] + kOffset, l[1] + kOffset, l[2] + kOffset, l[3] + kOffset, kWhite, PenMode::Xor);
        RasterSegment(small.Buffer(), l[0], l[1], l[2], l[3], kWhite, PenMode::Xor);
        for (int y = 0; y < kSmall; ++y)
            for (int x = 0; x < kSmall; ++x)
                ASSERT_EQ(small.At(x, y), big.At(x + kOffset, y + kOffset)) << l[0] << "," << l[1] << " pixel " << x << "," << y;
    }
}

// Endpoints at the int limits span more than an int can hold, yet the parts inside the picture
// must still be drawn.
TEST(SegmentRaster, ExtremeCoordinatesStayDefined) {
    Picture p(50, 50);
    RasterSegment(p.Buffer(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, kWhite, PenMode::Copy);
    RasterSegment(p.Buffer(), INT_MAX, 10, INT_MIN, 10, kWhite, PenMode::Copy);
    RasterSegment(p.Buffer(), 10, -1000000000, 10, 1000000000, kWhite, PenMode::Copy);
    // (25,25) lies on the diagonal, (49,10) is the last column of the horizontal line, and (10,49)
    // is the last row of the vertical one.
    EXPECT_EQ(p.At(25, 25), kWhite | kBlack);  // the diagonal crosses the picture
    EXPECT_EQ(p.At(49, 10), kWhite | kBlack);
    EXPECT_EQ(p.At(10, 49), kWhite | kBlack);
    // A 0 × 0 picture has no pixels, so the call must return without writing anything.
    Picture empty(0, 0);
    RasterSegment(empty.Buffer(), 0, 0, 10, 10, kWhite, PenMode::Copy);  // nothing to draw on
}

}  // namespace
}  // namespace movrant
