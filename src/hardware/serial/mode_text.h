#pragma once
// Mode texts name a port and its line setting in one, as the serial boards'
// tables give them: "COM3:19200,N,8,2".
#include <optional>
#include <string_view>

#include "hardware/core/serial_port.h"

namespace movrant::hw {

// The number n of a port named "COM" + n (letters in any case), or nothing.
std::optional<int> ComNumberOf(std::string_view portName);

// "19200,N,8,2": baud rate, parity (N, E, O, M, S in any case), data bits
// (5 to 8) and stop bits (1 or 2). Nothing when any field is malformed.
std::optional<LineSettings> ParseLineSettings(std::string_view text);

// The part of a mode text before its first ':' and the part after it (empty
// when there is no colon).
std::string_view PortNameOf(std::string_view mode);
std::string_view SettingsOf(std::string_view mode);

}  // namespace movrant::hw
