#pragma once
// Texts fixed at build time (CMake cache variables MOVRANT_VERSION_LINE,
// MOVRANT_NOTICE_LINE and MOVRANT_WEB_ADDRESS), so a distributor can set them.

namespace movrant {

inline constexpr const char* kVersionLine = MOVRANT_VERSION_LINE;
inline constexpr const char* kNoticeLine = MOVRANT_NOTICE_LINE;
inline constexpr const char* kWebAddress = MOVRANT_WEB_ADDRESS;

}  // namespace movrant
