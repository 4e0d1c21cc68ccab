// The needle meter's figures from its width and height: plain integer and
// rounding arithmetic, checked exactly.
#include "definitions/meter_geometry.h"

#include <gtest/gtest.h>

namespace {

using movrant::MeterGeometry;
using movrant::MeterPoint;

TEST(MeterGeometry, FiguresFollowFromWidthAndHeight) {
    struct Case {
        int w, h, side, bandTop, pivotX, pivotY, radius;
    };
    const Case cases[] = {{197, 129, 163, 81, 98, 122, 105},  // the window's meters
                          {190, 145, 167, 83, 95, 125, 108}};  // the constructor's size
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const MeterGeometry g = MeterGeometry::For(c.w, c.h);
        EXPECT_EQ(g.side, c.side);
        EXPECT_EQ(g.bandTop, c.bandTop);
        EXPECT_EQ(g.pivot, (MeterPoint{c.pivotX, c.pivotY}));
        EXPECT_EQ(g.radius, c.radius);
    }
}

TEST(MeterGeometry, PointsOfTheWindowMeter) {
    const MeterGeometry g = MeterGeometry::For(197, 129);
    EXPECT_EQ(g.At(45, movrant::kTickLongOuter), (MeterPoint{24, 48}));   // needle at 0
    EXPECT_EQ(g.At(135, movrant::kTickLongOuter), (MeterPoint{172, 48})); // needle at Max
    EXPECT_EQ(g.At(90, movrant::kTickLongOuter), (MeterPoint{98, 17}));
    EXPECT_EQ(g.At(45, movrant::kLabelFactor), (MeterPoint{16, 40}));     // first label
    EXPECT_EQ(g.CaptionPoint(), (MeterPoint{98, 61}));
    EXPECT_EQ(g.ValuePoint(), (MeterPoint{98, 101}));
}

TEST(MeterGeometry, OffsetsRoundHalvesToEven) {
    // r = 2 on a 4 x 4 meter: S = 4, B = 2, C = 1, pivot (2, 3), r = 2.
    const MeterGeometry g = MeterGeometry::For(4, 4);
    ASSERT_EQ(g.radius, 2);
    // f r cos 0 = 0.25 * 2 = 0.5 rounds to 0; 0.75 * 2 = 1.5 rounds to 2.
    EXPECT_EQ(g.At(0, 0.25).x, 2);
    EXPECT_EQ(g.At(0, 0.75).x, 0);
    EXPECT_EQ(g.At(0, 1.25).x, 0);   // 2.5 rounds to 2
    EXPECT_EQ(g.At(0, 1.75).x, -2);  // 3.5 rounds to 4
}

}  // namespace
