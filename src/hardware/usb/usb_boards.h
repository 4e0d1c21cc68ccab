#pragma once
// The two USB boards: the CompuLAB USB board behind its kernel driver (kind 64)
// and the humidity card behind the vendor library USB8IOADD (kind 256).
#include "hardware/usb/compulab_usb.h"
#include "hardware/usb/hygro_card.h"

namespace movrant::hw {

// Sends the set-up of the USB board in force; other kinds: nothing.
void InitDevice();

}  // namespace movrant::hw
