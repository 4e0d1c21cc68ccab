#pragma once
// The vendor library, loaded on first use. No library, or one that lacks a
// function, means no humidity card.
#include "hardware/usb/usb8ioadd_api.h"

namespace movrant::hw {

struct Usb8IoAdd {
    Usb8OpenDeviceFn OpenDevice;
    Usb8SetDeviceEnabledFn SetDeviceEnabled;
    Usb8GetDeviceErrorFn GetDeviceError;
    Usb8PbReadByteFn PB_ReadByte;
    Usb8I2cReadBlockFn I2C_ReadBlock;
    Usb8I2cWriteBlockFn I2C_WriteBlock;
};

// The library named by MOVRANT_USB8IOADD (default libusb8ioadd.so), or null.
// Loaded again when the variable names another file.
const Usb8IoAdd* Usb8IoAddLibrary();

}  // namespace movrant::hw
