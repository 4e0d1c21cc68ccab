#pragma once
// The functions of the humidity card's vendor library USB8IOADD as this
// program calls them. On Linux the library is a shared object loaded at run
// time (MOVRANT_USB8IOADD, default libusb8ioadd.so); numbers travel as 32-bit
// values, byte arguments in their low 8 bits. Card number is always 0.
#include <cstdint>

extern "C" {
using Usb8OpenDeviceFn = std::int16_t (*)(std::int32_t card, const char* name, std::int32_t, std::int32_t);
using Usb8SetDeviceEnabledFn = std::int32_t (*)(std::int32_t card, std::int32_t enabled);
using Usb8GetDeviceErrorFn = std::int32_t (*)(std::int32_t card);
using Usb8PbReadByteFn = std::uint8_t (*)(std::int32_t card, std::int32_t byte);
using Usb8I2cReadBlockFn = std::int32_t (*)(std::int32_t card, std::int32_t address, std::uint8_t* buffer,
                                            std::int32_t length);
using Usb8I2cWriteBlockFn = std::int32_t (*)(std::int32_t card, std::int32_t address, std::uint8_t* buffer,
                                             std::int32_t length);
}

namespace movrant::hw {

inline constexpr const char* kUsb8IoAddVariable = "MOVRANT_USB8IOADD";
inline constexpr const char* kUsb8IoAddDefault = "libusb8ioadd.so";

}  // namespace movrant::hw
