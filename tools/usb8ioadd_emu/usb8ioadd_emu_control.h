#pragma once
// Extra functions of the emulating USB8IOADD library through which tests (and
// curious people) set up the emulated humidity card. A program loads the
// library by path; the same dlopen() in a test reaches the same card.
#include <cstdint>

extern "C" {
// Present card (absent when MOVRANT_HYGRO_EMU_CARD is "absent"), port reading
// 255 (no input active), analogue bytes 0, empty log.
void MovrantHygroEmu_Reset();
void MovrantHygroEmu_SetPresent(std::int32_t present);
// The raw port byte PB_ReadByte returns (the card's inputs are active low).
void MovrantHygroEmu_SetPort(std::int32_t raw);
// Converter byte 0 to 4 (1 to 4 are the inputs A to D).
void MovrantHygroEmu_SetAnalog(std::int32_t index, std::int32_t value);
// The next I2C_ReadBlock reports an error through GetDeviceError.
void MovrantHygroEmu_FailNextRead();
std::int32_t MovrantHygroEmu_Outputs();
std::int32_t MovrantHygroEmu_Enabled();
// The calls so far, e.g. "OpenDevice(0,EZUSB,0,0);GetDeviceError(0)", into
// `buffer` (NUL-terminated, cut to `size`); returns the full length.
std::int32_t MovrantHygroEmu_CallLog(char* buffer, std::int32_t size);
void MovrantHygroEmu_ClearLog();
}
