#pragma once
// One-pixel lines straight into a 32-bit picture, with the toolkit semantics
// the chart relies on: the end point's own pixel is not set (so connected
// segments meet without double pixels), and the exclusive-or pen mode that
// moves a cursor without a repaint. QPainter's cosmetic lines leave out the
// pixel with the larger coordinate instead of the end pixel, which would make
// an exclusive-or marker lose its corners; and a call per segment through
// QPainter costs more than the whole rasterisation of a short segment.
#include <cstddef>
#include <cstdint>

namespace movrant {

enum class PenMode { Copy, Xor };

// Pixels 0xAARRGGBB, row r starting at pixels + r * stride.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// Coordinates beyond this are clamped before rasterising, which keeps the
// integer arithmetic exact; only lines running tens of millions of pixels
// off the picture change their slope by it.
inline constexpr int kRasterReach = 1 << 26;

// Line from (x1, y1) towards (x2, y2), clipped to the buffer. Copy mode sets
// the pixels to `rgb` (opaque); Xor mode flips their colour bits with `rgb`,
// so the same segment drawn twice restores the picture.
void RasterSegment(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, std::uint32_t rgb, PenMode mode);

}  // namespace movrant
