/*
 * Carries out the uniform board operations for the humidity card through the vendor library,
 * always on card 0. Analogue reads go through the converter over I2C; the digital port goes
 * through PB_ReadByte, which writes the outputs and returns the inputs in one call. Opening is
 * judged by GetDeviceError after OpenDevice, and a card that opens is set up again through
 * InitDevice.
 */
#include "hardware/usb/hygro_card.h"

#include <cstdint>

#include "hardware/core/hardware_state.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/usb/usb8ioadd_library.h"
#include "hardware/usb/usb_boards.h"

namespace movrant::hw {
namespace {

constexpr std::int32_t kCard = 0;
constexpr std::int32_t kConverterAddress = 144;

bool CardError(const Usb8IoAdd& lib) { return lib.GetDeviceError(kCard) != 0; }

}  // namespace

int HygroReadAnalog(int channel) {
    // The converter delivers five bytes; 1 to 4 are the inputs A to D. Other
    // channel numbers would read beside the buffer.
    if (channel < 1 || channel > 4) return 0;
    const Usb8IoAdd* lib = Usb8IoAddLibrary();
    if (!lib || CardError(*lib)) return -1;
    // Written to the converter before each read; a failure here is only noticed by the
    // device-error check after the read.
    std::uint8_t select[2] = {68, 0};
    lib->I2C_WriteBlock(kCard, kConverterAddress, select, 2);
    std::uint8_t values[5] = {};
    lib->I2C_ReadBlock(kCard, kConverterAddress, values, 5);
    // An error raised by either transfer shows up in this one check, so -1 covers both.
    return CardError(*lib) ? -1 : values[channel];
}

int HygroReadInputs() {
    const Usb8IoAdd* lib = Usb8IoAddLibrary();
    // No library reads as no inputs set, which keeps the result from ever being negative.
    if (!lib) return 0;
    // The last outputs go along so that reading does not change them; the inputs are active low,
    // so 255 - port turns 254 (lowest input pulled low) into 1.
    const std::uint8_t port = lib->PB_ReadByte(kCard, Hw().LastOutputs & 0xFF);
    return 255 - port;
}

void HygroWriteOutputs(int value) {
    // The same call that reads also writes, so the returned inputs are simply dropped.
    if (const Usb8IoAdd* lib = Usb8IoAddLibrary()) (void)lib->PB_ReadByte(kCard, value & 0xFF);
}

bool HygroCardOpens() {
    const Usb8IoAdd* lib = Usb8IoAddLibrary();
    if (!lib) return false;
    (void)lib->OpenDevice(kCard, "EZUSB", 0, 0);
    return !CardError(*lib);
}

bool HygroCardPresent() {
    if (!HygroCardOpens()) return false;
    InitDevice();
    return true;
}

bool SelectHygroCard() {
    if (!HygroCardOpens() || !UserTakesBoard("Hygro-Karte-USB")) return false;
    Hw().DeviceKind = kHygroCard;
    InitDevice();
    return true;
}

}  // namespace movrant::hw
