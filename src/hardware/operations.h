#pragma once
// The uniform operations every caller uses; none of the callers knows a board
// protocol. A negative read result is the only failure signal of this layer.
#include <cstdint>

#include "hardware/core/clock.h"           // WaitMs
#include "hardware/core/device_kind.h"
#include "hardware/core/hardware_state.h"  // CurrentDeviceKind, CurrentComPort, CloseHardware

namespace movrant::hw {

int ReadAnalog(int channel);
int ReadInputs();
void WriteOutputs(int value);
int LastOutputs();
void WriteAnalog(int channel, int value);
void WriteControlPort(int value);
int ReadControlPort();
int ReadStartButton();
void StartStopwatch();
std::uint32_t StopwatchElapsed();

}  // namespace movrant::hw
