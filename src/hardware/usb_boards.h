#pragma once
// The operations of the two USB boards: the CompuLAB USB board behind its
// kernel driver (kind 64) and the humidity card behind USB8IOADD (kind 256).

namespace movrant::hw {

int CompuLabUsbReadAnalog(int channel);
int CompuLabUsbReadInputs();
void CompuLabUsbWriteOutputs(int value);

int HygroReadAnalog(int channel);
int HygroReadInputs();  // never negative
void HygroWriteOutputs(int value);

}  // namespace movrant::hw
