#pragma once
// The records the Y-t and bit recorders keep, one per kept tick, in fixed
// buffers. A buffer is never cleared: a start only resets the count, so what
// lies beyond the count is stale and never read.
#include <array>
#include <cstddef>
#include <cstdint>

namespace movrant::rec {

// All four inputs are stored whatever the channel choice, so a finished sweep
// can be redrawn and exported under another choice.
struct YtSample {
    std::int32_t RawA = 0;
    std::int32_t RawB = 0;
    std::int32_t RawC = 0;
    std::int32_t RawD = 0;
    std::int32_t TimeMs = 0;  // on the sweep clock; 0 for a sweep's first record

    // Input 1 (A) to 4 (D).
    std::int32_t Raw(int input) const {
        switch (input) {
            case 1: return RawA;
            case 2: return RawB;
            case 3: return RawC;
            default: return RawD;
        }
    }
};

struct BitSample {
    std::int32_t Inputs = 0;  // bit k is input k; higher bits are kept but not drawn
    std::int32_t TimeMs = 0;
};

// The largest sample count of the time-base table, so a sweep can fill it.
inline constexpr std::size_t kSweepBufferSize = 1500;

using YtBuffer = std::array<YtSample, kSweepBufferSize>;
using BitBuffer = std::array<BitSample, kSweepBufferSize>;

}  // namespace movrant::rec
