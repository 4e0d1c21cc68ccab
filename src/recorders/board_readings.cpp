/*
 * Forwards each reading and the output write straight to the hardware layer's operations, adding
 * nothing of its own.
 */
#include "recorders/board_readings.h"

#include "hardware/operations.h"

namespace movrant::rec {

std::int32_t BoardReadings::ReadAnalog(int input) { return hw::ReadAnalog(input); }

std::int32_t BoardReadings::ReadInputs() { return hw::ReadInputs(); }

void BoardReadings::WriteOutputs(std::int32_t value) { hw::WriteOutputs(value); }

}  // namespace movrant::rec
