#pragma once
// What keeps the search from a mapped device before a byte is sent, in the
// order a user would mend it: the device is missing or no character device,
// this user may not read and write it, or opening it fails, hangs or finds no
// terminal. Nothing when the probes may go on.
#include <optional>
#include <string>

namespace movrant::hw {

struct DeviceCheck {
    // The mapping came from MOVRANT_PORTS (a missing device may be a typing
    // error there) rather than from the devices found.
    bool mappedByUser = false;
    int openTimeoutMs = 1000;
};

struct DeviceProblem {
    std::string text;    // UTF-8, paths shown as ShownPath shows them
    std::string advice;
    // Opening failed on what may well be a serial port: another program
    // holding it may be the reason.
    bool holdersMatter = false;
};

std::optional<DeviceProblem> CheckDevice(const std::string& device, const DeviceCheck& how);

}  // namespace movrant::hw
