#pragma once
// What the axis routines need of a canvas: text alignment as a state, lines
// without their end pixel, and texts at a reference point. The chart's
// canvas implements it; tests record the calls instead of drawing.
#include <QString>

namespace movrant {

// Where a text's reference point lies on its box. TopLeft is the state of a
// fresh canvas, which every paint starts from.
enum class TextAlign {
    TopLeft,
    TopCenter,      // middle of the top edge
    RightBaseline,  // right end of the baseline
    BottomCenter,   // middle of the bottom edge
    BottomRight,    // right end of the bottom edge
};

class AxisCanvas {
public:
    virtual ~AxisCanvas() = default;

    virtual void SetTextAlign(TextAlign align) = 0;
    virtual TextAlign GetTextAlign() const = 0;

    // From (x1, y1) to (x2, y2) in the pen, without the pixel at (x2, y2).
    virtual void Segment(int x1, int y1, int x2, int y2) = 0;

    // Text on an opaque box in the brush colour, placed by the alignment.
    virtual void TextOut(int x, int y, const QString& text) = 0;

    // The Y caption: like TextOut, but in a plain variant of the font
    // (normal weight, no italic, underline or strike-out), and when `turned`
    // rotated by 90 degrees counter-clockwise to read upwards. The alignment
    // then refers to the turned box: bottom-centre puts the middle of the
    // text's lower edge, which faces right, at (x, y).
    virtual void CaptionOut(int x, int y, const QString& text, bool turned) = 0;

    virtual int TextWidth(const QString& text) const = 0;
    virtual int TextHeight(const QString& text) const = 0;
};

}  // namespace movrant
