#pragma once
// A scripted board and a sink that records every line, for every recorder's
// core: the sweeps' segments, and the X-Y recorder's trace and cursor.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "recorders/reading_source.h"
#include "recorders/xy_recorder.h"

namespace movrant::rec::test {

// A segment in the pen `pen`; the X-Y cursor's toggles are logged in the
// same order as lines of no length in the pen kCursorMark.
struct Line {
    int pen;
    double x1, y1, x2, y2;
    friend bool operator==(const Line&, const Line&) = default;
    friend bool operator<(const Line& a, const Line& b) {
        return std::tie(a.pen, a.x1, a.y1, a.x2, a.y2) < std::tie(b.pen, b.x1, b.y1, b.x2, b.y2);
    }
};

inline constexpr int kCursorMark = -1;

inline Line CursorAt(double x, double y) { return {kCursorMark, x, y, x, y}; }
inline Line SegmentOf(double x1, double y1, double x2, double y2) { return {kXyTracePen, x1, y1, x2, y2}; }

class RecordingSink final : public XyCursorSink {
public:
    void DrawSegment(int pen, double x1, double y1, double x2, double y2) override {
        lines.push_back({pen, x1, y1, x2, y2});
    }
    void ToggleCursor(XyChartPoint point) override { lines.push_back(CursorAt(point.x, point.y)); }

    std::size_t Segments() const {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.pen != kCursorMark; }));
    }
    std::vector<Line> lines;
};

// Readings come from functions of the tick number and the input; a negative
// value is a board that does not answer. The tick number is 0 until the
// first NextTick().
class ScriptedSource final : public ReadingSource {
public:
    using Row = std::array<std::int32_t, 4>;

    std::function<std::int32_t(int tick, int input)> analog = [](int, int input) { return input * 10; };
    std::function<std::int32_t(int tick)> inputs = [](int) { return 0; };

    // Row k holds the four inputs' readings of tick k; the last row repeats.
    static std::function<std::int32_t(int, int)> Rows(std::vector<Row> rows) {
        return [rows = std::move(rows)](int tick, int input) {
            const std::size_t row = std::min(static_cast<std::size_t>(tick), rows.size() - 1);
            return rows[row][static_cast<std::size_t>(input - 1)];
        };
    }

    // Call between ticks, so readings can depend on it.
    void NextTick() { ++tick; }

    std::int32_t ReadAnalog(int input) override {
        analogReads.push_back(input);
        return analog(tick, input);
    }
    std::int32_t ReadInputs() override { return inputs(tick); }
    void WriteOutputs(std::int32_t value) override { outputs.push_back(value); }

    int tick = 0;
    std::vector<int> analogReads;
    std::vector<std::int32_t> outputs;
};

}  // namespace movrant::rec::test
