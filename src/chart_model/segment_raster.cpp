#include "chart_model/segment_raster.h"

#include <algorithm>
#include <cstdlib>

namespace movrant {
namespace {

std::int64_t Reach(int coordinate) {
    return std::clamp<std::int64_t>(coordinate, -kRasterReach, kRasterReach);
}

}  // namespace

void RasterSegment(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, std::uint32_t rgb, PenMode mode) {
    const std::int64_t ax1 = Reach(x1), ay1 = Reach(y1), ax2 = Reach(x2), ay2 = Reach(y2);
    if (std::max(ax1, ax2) < 0 || std::min(ax1, ax2) >= buffer.width) return;
    if (std::max(ay1, ay2) < 0 || std::min(ay1, ay2) >= buffer.height) return;

    // Walk the major axis one pixel per step; the minor coordinate is the
    // rounded exact position (halves away from the start), kept as a quotient
    // and remainder so the walk needs no division.
    const bool xMajor = std::abs(ax2 - ax1) >= std::abs(ay2 - ay1);
    const std::int64_t major1 = xMajor ? ax1 : ay1, major2 = xMajor ? ax2 : ay2;
    const std::int64_t minor1 = xMajor ? ay1 : ax1, minor2 = xMajor ? ay2 : ax2;
    const std::int64_t majorSize = xMajor ? buffer.width : buffer.height;
    const std::int64_t minorSize = xMajor ? buffer.height : buffer.width;
    const std::int64_t majorStep = major2 >= major1 ? 1 : -1, minorStep = minor2 >= minor1 ? 1 : -1;
    const std::int64_t majorLength = std::abs(major2 - major1), minorLength = std::abs(minor2 - minor1);
    if (majorLength == 0) return;  // a single point: its only pixel is the end pixel

    // Steps i = 0 .. majorLength - 1 (the end pixel is left out), cut to the
    // steps whose major coordinate lies inside the buffer.
    std::int64_t first = majorStep > 0 ? -major1 : major1 - (majorSize - 1);
    std::int64_t last = majorStep > 0 ? majorSize - 1 - major1 : major1;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, majorLength - 1);
    if (first > last) return;

    const std::int64_t denominator = 2 * majorLength;
    const std::int64_t numerator = 2 * first * minorLength + majorLength;
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    const std::uint32_t colour = rgb & 0x00FFFFFFu;

    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = major1 + majorStep * i;
        const std::int64_t minor = minor1 + minorStep * quotient;
        if (minor >= 0 && minor < minorSize) {
            const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
            std::uint32_t& pixel = buffer.pixels[y * buffer.stride + x];
            pixel = mode == PenMode::Xor ? (pixel ^ colour) : (0xFF000000u | colour);
        }
        remainder += 2 * minorLength;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        }
    }
}

}  // namespace movrant
