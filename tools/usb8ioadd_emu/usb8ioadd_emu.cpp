// An emulated humidity card in place of the vendor library USB8IOADD: the same
// functions by the same names, a card that is present unless told otherwise
// (by the control functions, or MOVRANT_HYGRO_EMU_CARD=absent at loading),
// and slowly drifting converter values until a test sets them.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "hardware/usb/usb8ioadd_api.h"
#include "usb8ioadd_emu/usb8ioadd_emu_control.h"

// Exports each function unmangled and with default visibility, so a loader finds it by its plain
// name.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Each call returns one of these codes and also stores it in Card::error, where GetDeviceError
// reads it.
constexpr std::int32_t kNoError = 0;
constexpr std::int32_t kNoCard = 1;
constexpr std::int32_t kReadFailed = 2;
constexpr std::int32_t kNoSuchAddress = 3;
constexpr std::int32_t kNotOpen = 4;

// Holds the single card's state. port is the byte PB_ReadByte returns, and outputs is the last
// byte passed to it. I2C_ReadBlock copies all five analog slots, but Drift changes only slots 1 to
// 4.
struct Card {
    bool present = true;
    bool opened = false;
    bool enabled = false;
    bool failNextRead = false;
    bool drifting = true;  // analogue values follow the clock until set
    std::int32_t error = kNoError;
    std::uint8_t port = 255;
    std::uint8_t outputs = 0;
    std::uint8_t analog[5] = {};
    std::string log;
};

// A program that loads the library in a process of its own (the connection
// doctor's helper) cannot be told through the control functions; it learns
// from its environment whether the card is plugged in.
constexpr const char* kCardVariable = "MOVRANT_HYGRO_EMU_CARD";  // "absent": no card

Card FreshCard() {
    Card card;
    const char* plugged = std::getenv(kCardVariable);
    // The card is absent only when the variable is exactly "absent"; unset or any other value
    // means present.
    card.present = !(plugged && std::strcmp(plugged, "absent") == 0);
    return card;
}

std::mutex gMutex;
// Built during static initialization, so the environment is read once at load;
// MovrantHygroEmu_Reset reads it again.
Card gCard = FreshCard();

void Log(const std::string& call) {
    // Entries are joined by ';', with none before the first.
    if (!gCard.log.empty()) gCard.log += ';';
    gCard.log += call;
}

// Something to watch for a teacher without a card: four slow waves.
void Drift() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const double t = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    // Each value swings between 28 and 228 around 128, with the channels offset by one radian and
    // a period of about 126 seconds.
    for (int i = 1; i <= 4; ++i) gCard.analog[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(t / 20.0 + i));
}

// Every access but GetDeviceError leaves its outcome to be asked for.
bool Reachable() {
    // Absence is reported before a closed device, so a missing card reads as kNoCard even if it
    // was never opened.
    if (!gCard.present) {
        gCard.error = kNoCard;
        return false;
    }
    if (!gCard.opened) {
        gCard.error = kNotOpen;
        return false;
    }
    gCard.error = kNoError;
    return true;
}

}  // namespace

EXPORT std::int16_t OpenDevice(std::int32_t card, const char* name, std::int32_t a, std::int32_t b) {
    std::lock_guard lock(gMutex);
    Log("OpenDevice(" + std::to_string(card) + "," + (name ? name : "") + "," + std::to_string(a) + "," +
        std::to_string(b) + ")");
    // The device opens only for card 0 with the name "EZUSB" while present; a and b are only
    // logged.
    gCard.opened = gCard.present && card == 0 && name && std::strcmp(name, "EZUSB") == 0;
    gCard.error = gCard.opened ? kNoError : kNoCard;
    return gCard.opened ? 0 : -1;
}

EXPORT std::int32_t SetDeviceEnabled(std::int32_t card, std::int32_t enabled) {
    std::lock_guard lock(gMutex);
    Log("SetDeviceEnabled(" + std::to_string(card) + "," + std::to_string(enabled) + ")");
    if (Reachable()) gCard.enabled = enabled != 0;
    return gCard.error;
}

EXPORT std::int32_t GetDeviceError(std::int32_t card) {
    std::lock_guard lock(gMutex);
    Log("GetDeviceError(" + std::to_string(card) + ")");
    // Bypasses Reachable, so this call leaves the stored error unchanged; an absent card always
    // reads as kNoCard here.
    return gCard.present ? gCard.error : kNoCard;
}

EXPORT std::uint8_t PB_ReadByte(std::int32_t card, std::int32_t byte) {
    std::lock_guard lock(gMutex);
    Log("PB_ReadByte(" + std::to_string(card) + "," + std::to_string(byte) + ")");
    if (!Reachable()) return 0;
    // The byte argument becomes the output latch, and the return is the port byte, which is 255
    // until SetPort changes it.
    gCard.outputs = static_cast<std::uint8_t>(byte);
    return gCard.port;
}

EXPORT std::int32_t I2C_WriteBlock(std::int32_t card, std::int32_t address, std::uint8_t* buffer, std::int32_t length) {
    std::lock_guard lock(gMutex);
    std::string bytes;
    for (std::int32_t i = 0; buffer && i < length; ++i) {
        if (i > 0) bytes += ',';
        bytes += std::to_string(buffer[i]);
    }
    Log("I2C_WriteBlock(" + std::to_string(card) + "," + std::to_string(address) + ",[" + bytes + "]," +
        std::to_string(length) + ")");
    // 144 is the only address the card answers; written data is otherwise discarded, and a
    // successful write returns kNoError from Reachable.
    if (Reachable() && address != 144) gCard.error = kNoSuchAddress;
    return gCard.error;
}

EXPORT std::int32_t I2C_ReadBlock(std::int32_t card, std::int32_t address, std::uint8_t* buffer, std::int32_t length) {
    std::lock_guard lock(gMutex);
    Log("I2C_ReadBlock(" + std::to_string(card) + "," + std::to_string(address) + "," + std::to_string(length) + ")");
    if (!Reachable()) return gCard.error;
    if (address != 144) return gCard.error = kNoSuchAddress;
    // The failure is one-shot: the flag is cleared, so the next read succeeds again.
    if (gCard.failNextRead) {
        gCard.failNextRead = false;
        return gCard.error = kReadFailed;
    }
    if (gCard.drifting) Drift();
    // At most five bytes are copied, and fewer when length is shorter; a null buffer receives
    // nothing but still returns kNoError.
    for (std::int32_t i = 0; buffer && i < length && i < 5; ++i) buffer[i] = gCard.analog[i];
    return kNoError;
}

EXPORT void MovrantHygroEmu_Reset() {
    std::lock_guard lock(gMutex);
    gCard = FreshCard();
    // Unlike the card built at load, a reset card holds its values fixed at zero, so tests start
    // from known readings.
    gCard.drifting = false;
}

EXPORT void MovrantHygroEmu_SetPresent(std::int32_t present) {
    std::lock_guard lock(gMutex);
    gCard.present = present != 0;
    // Unplugging also closes the device, so after SetPresent(1) a new OpenDevice is needed.
    if (!gCard.present) gCard.opened = false;
}

EXPORT void MovrantHygroEmu_SetPort(std::int32_t raw) {
    std::lock_guard lock(gMutex);
    gCard.port = static_cast<std::uint8_t>(raw);
}

EXPORT void MovrantHygroEmu_SetAnalog(std::int32_t index, std::int32_t value) {
    std::lock_guard lock(gMutex);
    if (index < 0 || index > 4) return;
    gCard.drifting = false;
    // Setting any channel stops the drift on all of them; the value keeps only its low byte, so
    // 300 becomes 44.
    gCard.analog[index] = static_cast<std::uint8_t>(value);
}

EXPORT void MovrantHygroEmu_FailNextRead() {
    std::lock_guard lock(gMutex);
    gCard.failNextRead = true;
}

EXPORT std::int32_t MovrantHygroEmu_Outputs() {
    std::lock_guard lock(gMutex);
    return gCard.outputs;
}

EXPORT std::int32_t MovrantHygroEmu_Enabled() {
    std::lock_guard lock(gMutex);
    return gCard.enabled ? 1 : 0;
}

EXPORT std::int32_t MovrantHygroEmu_CallLog(char* buffer, std::int32_t size) {
    std::lock_guard lock(gMutex);
    if (buffer && size > 0) {
        // Copies at most size-1 bytes plus a NUL; the return is the full log length, so a caller
        // can detect truncation and ask again with a larger buffer.
        const std::size_t n = std::min(gCard.log.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, gCard.log.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<std::int32_t>(gCard.log.size());
}

EXPORT void MovrantHygroEmu_ClearLog() {
    std::lock_guard lock(gMutex);
    gCard.log.clear();
}
