/*
 * Provides the process-wide hardware record and its reset to start values.
 */
#include "hardware/hardware_state.h"

namespace movrant::hw {

HardwareState& Hw() {
    static HardwareState state;
    return state;
}

void ResetHardwareState() { Hw() = HardwareState{}; }

}  // namespace movrant::hw
