#pragma once
#include <cstdint>

namespace movrant::hw {

// The simulated analogue input n (1..4) at clock time `ms`: four cosine waves
// of 0.025, 0.026, 0.027 and 0.028 Hz between 0 and 254. Other channels read 0.
int SimulatedAnalog(int channel, std::uint32_t ms);

}  // namespace movrant::hw
