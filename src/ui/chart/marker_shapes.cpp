/*
 * Draws point markers by testing each shape bit of `shapes` in turn and drawing that shape's edges
 * as separate canvas segments, with the circle as an ellipse. Size and centre are clamped first,
 * so every corner stays at most twice kRasterReach from zero.
 */
#include "ui/chart/marker_shapes.h"

#include <algorithm>

namespace movrant {
namespace {

// End points of one segment in pixels, in the order passed to ChartCanvas::Segment.
struct Edge {
    int x1, y1, x2, y2;
};

// N is deduced from the array, so each shape lists its edges once and needs no count.
template <std::size_t N>
void DrawEdges(ChartCanvas& canvas, const Edge (&edges)[N]) {
    for (const Edge& e : edges) canvas.Segment(e.x1, e.y1, e.x2, e.y2);
}

}  // namespace

void DrawMarkerShapes(ChartCanvas& canvas, int shapes, int size, int px, int py) {
    // Held where px +- s cannot overflow; the rasteriser clips there anyway.
    const int s = std::clamp(size, -kRasterReach, kRasterReach);
    const int x = std::clamp(px, -kRasterReach, kRasterReach);
    const int y = std::clamp(py, -kRasterReach, kRasterReach);
    // The shapes do not exclude each other: shapes 3 draws the diagonal cross and then the diamond
    // around the same centre.
    if (shapes & kMarkerDiagonalCross) {
        const Edge edges[] = {{x - s, y - s, x + s, y + s}, {x + s, y - s, x - s, y + s}};
        DrawEdges(canvas, edges);
    }
    if (shapes & kMarkerDiamond) {
        const Edge edges[] = {{x, y - s, x + s, y}, {x + s, y, x, y + s}, {x, y + s, x - s, y}, {x - s, y, x, y - s}};
        DrawEdges(canvas, edges);
    }
    if (shapes & kMarkerSquare) {
        const Edge edges[] = {
            {x - s, y - s, x + s, y - s}, {x + s, y - s, x + s, y + s}, {x + s, y + s, x - s, y + s}, {x - s, y + s, x - s, y - s}};
        DrawEdges(canvas, edges);
    }
    if (shapes & kMarkerTriangle) {
        const Edge edges[] = {{x, y - s, x + s, y + s}, {x + s, y + s, x - s, y + s}, {x - s, y + s, x, y - s}};
        DrawEdges(canvas, edges);
    }
    if (shapes & kMarkerPixel) {
        // A segment from (x, y) to (x+1, y+1) leaves out its end pixel, so only (x, y) is set.
        const Edge edges[] = {{x, y, x + 1, y + 1}};
        DrawEdges(canvas, edges);
    }
    if (shapes & kMarkerUprightCross) {
        const Edge edges[] = {{x - s, y, x + s, y}, {x, y - s, x, y + s}};
        DrawEdges(canvas, edges);
    }
    // Bounded by the same square as kMarkerSquare, so s is the circle's radius.
    if (shapes & kMarkerCircle) canvas.Ellipse(x - s, y - s, x + s, y + s);
}

}  // namespace movrant
