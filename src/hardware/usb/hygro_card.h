#pragma once
// The humidity card "Hygro-Karte USB" (device kind 256) through the vendor
// library: analogue values from the I2C converter at bus address 144, the
// digital port through PB_ReadByte, which writes the outputs and returns the
// inputs, active low.

namespace movrant::hw {

// The uniform operations for kind 256.
int HygroReadAnalog(int channel);  // -1 on a library error before or after the read
int HygroReadInputs();             // never negative
void HygroWriteOutputs(int value);

// Whether the card answers; when it does, the set-up of the board in force is
// sent again (the status-bar pop-up relies on this).
bool HygroCardPresent();

// Takes the card after "Übernehmen?" while Ctrl is held, and sets it up.
bool SelectHygroCard();

// OpenDevice(0, "EZUSB", 0, 0) and whether GetDeviceError then reports none.
bool HygroCardOpens();

}  // namespace movrant::hw
