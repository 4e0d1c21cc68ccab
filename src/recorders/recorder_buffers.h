#pragma once
// The X-Y recorder's sample memory, owned by the main window for its whole
// life and zero-filled at creation. (The Y-t and bit recorders keep typed
// buffers in their cores.)
#include <cstddef>
#include <cstdint>
#include <vector>

namespace movrant {

inline constexpr std::size_t kXyBufferBytes = 0x40000;

struct RecorderBuffers {
    std::vector<std::uint8_t> xy;
    std::int32_t xyCount = 0;

    void AllocateXy() {
        xy.assign(kXyBufferBytes, 0);
        xyCount = 0;
    }
    void FreeAll() {
        std::vector<std::uint8_t>().swap(xy);
    }
};

}  // namespace movrant
