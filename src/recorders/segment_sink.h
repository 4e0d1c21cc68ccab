#pragma once
// Where a recorder's traces go: one line between two points in chart values
// (seconds on X), drawn in the pen of `pen` (the Y-t recorder's input 1..4,
// or 0 for the bit recorder's one trace pen). The window draws into its
// chart; tests record the lines.
namespace movrant::rec {

class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    virtual void DrawSegment(int pen, double x1, double y1, double x2, double y2) = 0;
};

}  // namespace movrant::rec
