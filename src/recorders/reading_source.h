#pragma once
// The board as every recorder sees it. Readings follow the hardware layer's
// rule: a value >= 0, or a negative value when the board does not answer.
// The window and the command line read the board in force through
// BoardReadings (board_readings.h); tests through scripted values.
#include <cstdint>

namespace movrant::rec {

class ReadingSource {
public:
    virtual ~ReadingSource() = default;
    virtual std::int32_t ReadAnalog(int input) = 0;  // 1 (A) .. 4 (D)
    virtual std::int32_t ReadInputs() = 0;           // bit k is digital input k
    virtual void WriteOutputs(std::int32_t value) = 0;
};

}  // namespace movrant::rec
