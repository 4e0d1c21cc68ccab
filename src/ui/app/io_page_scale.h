#pragma once
// How large the I/O page draws its controls on a page of a given size: as
// large as the page allows in both directions, so their proportions stay, in
// steps of an eighth of the designed size, and never smaller than designed.
// The steps keep a page only a little larger than designed exactly as
// designed, and a window dragged wider from re-laying the page at every pixel.
// Plain arithmetic, so it can be checked without a window.
namespace movrant {

inline constexpr int kIoScaleStepsPerUnit = 8;

double IoPageScale(int pageWidth, int pageHeight, int designedWidth, int designedHeight);

// A designed length at that scale, to the nearest pixel.
int ScaledLength(int designed, double scale);

}  // namespace movrant
