#pragma once
// The point markers: one bit per shape, drawn in bit order around a pixel.
#include "ui/chart/chart_canvas.h"

namespace movrant {

enum MarkerShape : int {
    kMarkerDiagonalCross = 1,
    kMarkerDiamond = 2,
    kMarkerSquare = 4,
    kMarkerTriangle = 8,  // tip up
    kMarkerPixel = 16,
    kMarkerUprightCross = 32,
    kMarkerCircle = 64,
};

// Every shape whose bit is set in `shapes`, `size` pixels from (px, py) to its
// corners, in the canvas's current pen (the circle also in its brush). The
// edges are separate segments without their end pixels, so in exclusive-or
// mode each corner flips once and drawing the marker again erases it.
void DrawMarkerShapes(ChartCanvas& canvas, int shapes, int size, int px, int py);

}  // namespace movrant
