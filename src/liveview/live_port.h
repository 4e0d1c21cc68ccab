#pragma once
// The port the live view listens on unless told otherwise, the same for the
// window and movrant-cli, so one address on the classroom's wall serves both.
#include <cstdint>

namespace movrant::live {

inline constexpr std::uint16_t kDefaultLivePort = 8080;

}  // namespace movrant::live
