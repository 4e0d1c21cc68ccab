#pragma once
// A scripted board and a sink that records every line, for the recorder core.
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "recorders/reading_source.h"
#include "recorders/segment_sink.h"

namespace movrant::rec::test {

struct Line {
    int pen;
    double x1, y1, x2, y2;
    friend bool operator==(const Line&, const Line&) = default;
    friend bool operator<(const Line& a, const Line& b) {
        return std::tie(a.pen, a.x1, a.y1, a.x2, a.y2) < std::tie(b.pen, b.x1, b.y1, b.x2, b.y2);
    }
};

class RecordingSink final : public SegmentSink {
public:
    void DrawSegment(int pen, double x1, double y1, double x2, double y2) override {
        lines.push_back({pen, x1, y1, x2, y2});
    }
    std::vector<Line> lines;
};

// Readings come from functions of the tick number (1 for the first call of
// a tick) and the input; a negative value is a board that does not answer.
class ScriptedSource final : public ReadingSource {
public:
    std::function<std::int32_t(int tick, int input)> analog = [](int, int input) { return input * 10; };
    std::function<std::int32_t(int tick)> inputs = [](int) { return 0; };

    // Call before each tick, so readings can depend on it.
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
