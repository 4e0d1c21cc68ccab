#pragma once
#include <cstdint>

namespace movrant::hw {

// One power of two per board; exactly one code is in force and codes are
// always compared whole. 2 and 512 are never used.
using DeviceKind = std::int32_t;

inline constexpr DeviceKind kSimulation = 0;
inline constexpr DeviceKind kCompuLab = 1;  // also an Arduino answering like one
inline constexpr DeviceKind kSios = 4;
inline constexpr DeviceKind kDl410 = 8;  // "Zelle"
inline constexpr DeviceKind kRsBox = 16;
inline constexpr DeviceKind kCamface = 32;
inline constexpr DeviceKind kCompuLabUsb = 64;
inline constexpr DeviceKind kCControl = 128;
inline constexpr DeviceKind kHygroCard = 256;
inline constexpr DeviceKind kMbad210 = 1024;

}  // namespace movrant::hw
