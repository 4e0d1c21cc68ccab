#pragma once
// Where the needle meter puts things, from its width and height alone.
// Angles are in degrees: 45 is the left end of the scale, 90 the top, 135 the
// right end. Plain arithmetic, so the figures can be checked exactly.
namespace movrant {

struct MeterPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const MeterPoint&, const MeterPoint&) = default;
};

// Radius factors of the dial.
inline constexpr double kTickInner = 0.86;       // inner end of every tick
inline constexpr double kTickShortOuter = 0.92;  // outer end of short ticks
inline constexpr double kTickLongOuter = 1.0;    // outer end of long ticks and of the needle
inline constexpr double kLabelFactor = 1.1;      // label point

struct MeterGeometry {
    int width = 0;
    int height = 0;
    int side = 0;     // S = (W + H) div 2
    int bandTop = 0;  // B = 5 S div 10: the first row of the lower band
    int inset = 0;    // C = (S - B) div 2
    MeterPoint pivot; // (W div 2, S - C)
    int radius = 0;   // 9 S div 10 - C

    static MeterGeometry For(int width, int height);

    // P(a, f): the point at angle a (degrees) and f times the radius, each
    // offset rounded to the nearest integer, halves to even.
    MeterPoint At(double angleDegrees, double factor) const;

    // Texts are placed by the middle of their top edge.
    MeterPoint CaptionPoint() const { return {pivot.x, bandTop - 20}; }
    MeterPoint ValuePoint() const { return {pivot.x, bandTop + 20}; }
};

}  // namespace movrant
