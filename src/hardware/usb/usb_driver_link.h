#pragma once
// One opening of a CompuLAB USB device through the driver stand-in
// (usb_driver_protocol.h): open, a request or two, close.
#include <cstdint>
#include <string>

#include "hardware/usb/usb_driver_protocol.h"

namespace movrant::hw {

class UsbDriverDevice {
public:
    // Opens the device; IsOpen() is false when nothing serves it.
    explicit UsbDriverDevice(const std::string& deviceName);
    ~UsbDriverDevice();
    UsbDriverDevice(const UsbDriverDevice&) = delete;
    UsbDriverDevice& operator=(const UsbDriverDevice&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // One device I/O control request. False when the device is not open, the
    // driver refused the request or did not answer in time; `output` is then
    // left as it was.
    bool Control(std::uint32_t code, const UsbInput& input, UsbOutput* output);

private:
    int fd_ = -1;
};

}  // namespace movrant::hw
