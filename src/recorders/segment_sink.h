#pragma once
// Where a recorder's traces go: one line between two points in chart values
// (seconds on X for the sweeps), drawn in the pen of `pen`: the Y-t
// recorder's input 1..4, or 0 for the one trace pen of the bit and X-Y
// recorders. The window draws into its chart; tests record the lines.
namespace movrant::rec {

class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    virtual void DrawSegment(int pen, double x1, double y1, double x2, double y2) = 0;
};

}  // namespace movrant::rec
