#pragma once
// A reading source that plays a script, one row per tick, and a sink that
// writes down what the recorder drew, for the X-Y recorder's tests.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "recorders/xy_recorder.h"

namespace movrant::rec::test {

// Row k holds the four inputs' readings for tick k; the last row repeats.
class ScriptedReadings final : public XyReadingSource {
public:
    using Row = std::array<int, 4>;
    explicit ScriptedReadings(std::vector<Row> rows) : rows_(std::move(rows)) {}

    int ReadAnalog(int input) override {
        reads.push_back(input);
        return rows_[row_][static_cast<std::size_t>(input - 1)];
    }
    // Call between ticks.
    void NextTick() {
        if (row_ + 1 < rows_.size()) ++row_;
    }

    std::vector<int> reads;  // the inputs asked for, in order

private:
    std::vector<Row> rows_;
    std::size_t row_ = 0;
};

struct Drawn {
    enum Kind { Cursor, Segment } kind;
    XyChartPoint from;
    XyChartPoint to;  // the cursor's point for Cursor
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

class DrawingLog final : public XySegmentSink {
public:
    void ToggleCursor(XyChartPoint point) override { drawn.push_back({Drawn::Cursor, point, point}); }
    void Segment(XyChartPoint from, XyChartPoint to) override { drawn.push_back({Drawn::Segment, from, to}); }

    std::size_t Segments() const {
        std::size_t n = 0;
        for (const Drawn& d : drawn) n += d.kind == Drawn::Segment;
        return n;
    }
    std::vector<Drawn> drawn;
};

inline Drawn CursorAt(double x, double y) { return {Drawn::Cursor, {x, y}, {x, y}}; }
inline Drawn SegmentOf(double x1, double y1, double x2, double y2) { return {Drawn::Segment, {x1, y1}, {x2, y2}}; }

}  // namespace movrant::rec::test
