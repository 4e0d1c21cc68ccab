#pragma once
// The board in force as the recorders read it, for the window and the
// command line alike: each call goes to the hardware layer's operations, so
// it reaches whatever board (or the simulation) is in force at that moment,
// and the sweeps' clock reads whatever clock the layer has installed then,
// so a test's clock installed later is followed too.
#include <cstdint>

#include "hardware/core/clock.h"
#include "recorders/reading_source.h"

namespace movrant::rec {

class BoardReadings final : public ReadingSource {
public:
    std::int32_t ReadAnalog(int input) override;
    std::int32_t ReadInputs() override;
    void WriteOutputs(std::int32_t value) override;
};

class LayerClock final : public hw::Clock {
public:
    std::uint32_t NowMs() override { return hw::MsClock(); }
};

}  // namespace movrant::rec
