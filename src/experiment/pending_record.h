#pragma once
// One kept record on its way into the file: which run, its place in the run,
// and the values as the recorder kept them. One shape for the three kinds,
// so one queue serves a Y-t and an X-Y run recording side by side.
#include <array>
#include <cstdint>

#include "experiment/run_settings.h"

namespace movrant::exp {

struct PendingRecord {
    RunId run = 0;
    std::int64_t seq = 0;     // 0, 1, 2, ... within the run
    RunKind kind = RunKind::kYt;
    std::int32_t sweep = 1;   // Y-t and bit: the sweep of a continuous run, else 1
    std::int32_t timeMs = 0;  // Y-t and bit
    // Y-t: A, B, C, D; bit: the input byte; X-Y: X, Y.
    std::array<std::int32_t, 4> values{};
};

}  // namespace movrant::exp
