#pragma once
// The program's serial ports pointed at emulated boards on pseudo-terminals.
#include <stdlib.h>

#include <cstddef>
#include <string>
#include <vector>

#include "hardware/serial/port_map.h"

namespace movrant::bench {

// COM1, COM2, ... are `devices`, in this order, and no others.
inline void MapComPorts(const std::vector<std::string>& devices) {
    std::string text;
    for (std::size_t i = 0; i < devices.size(); ++i) text += "COM" + std::to_string(i + 1) + "=" + devices[i] + ";";
    setenv("MOVRANT_PORTS", text.c_str(), 1);
    hw::RefreshPortMap();
}

// As MapComPorts, and no USB board or humidity card to find either.
inline void MapComPortsOnly(const std::vector<std::string>& devices) {
    setenv("MOVRANT_USB_DIR", "/nonexistent/movrant-bench", 1);
    setenv("MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so", 1);
    MapComPorts(devices);
}

}  // namespace movrant::bench
