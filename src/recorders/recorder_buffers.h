#pragma once
// The three recorders' sample memories, owned by the main window for its
// whole life and zero-filled at creation. The recorders define the layouts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace movrant {

inline constexpr std::size_t kYtBufferBytes = 30000;
inline constexpr std::size_t kXyBufferBytes = 0x40000;
inline constexpr std::size_t kBitBufferBytes = 12000;

struct RecorderBuffers {
    std::vector<std::uint8_t> yt;
    std::vector<std::uint8_t> xy;
    std::int32_t xyCount = 0;
    std::vector<std::uint8_t> bit;

    void AllocateYt() { yt.assign(kYtBufferBytes, 0); }
    void AllocateXy() {
        xy.assign(kXyBufferBytes, 0);
        xyCount = 0;
    }
    void AllocateBit() { bit.assign(kBitBufferBytes, 0); }
    void FreeAll() {
        std::vector<std::uint8_t>().swap(yt);
        std::vector<std::uint8_t>().swap(xy);
        std::vector<std::uint8_t>().swap(bit);
    }
};

}  // namespace movrant
