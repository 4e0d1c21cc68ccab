#pragma once
// The uniform operations every caller uses; none of the callers knows a board
// protocol. A negative read result is the only failure signal of this layer.
#include <cstdint>

#include "hardware/device_kind.h"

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
DeviceKind CurrentDeviceKind();
int CurrentComPort();
void CloseHardware();

// Busy wait on the millisecond clock; does not yield. Callers rely on the
// wait lasting at least `ms` and on nothing else running in between.
void WaitMs(std::uint32_t ms);

}  // namespace movrant::hw
