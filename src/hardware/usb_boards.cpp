#include "hardware/usb_boards.h"

namespace movrant::hw {

// No USB transport is present yet: reads report a missing board, writes go nowhere.
int CompuLabUsbReadAnalog(int) { return -1; }
int CompuLabUsbReadInputs() { return -1; }
void CompuLabUsbWriteOutputs(int) {}

int HygroReadAnalog(int) { return -1; }
int HygroReadInputs() { return 0; }
void HygroWriteOutputs(int) {}

}  // namespace movrant::hw
