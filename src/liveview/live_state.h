#pragma once
// What a live viewer sees of the board at one moment: the status text, the
// four analogue inputs with their converted values, the input and output
// bytes. Texts here are UTF-8, ready for the page; the conversion from the
// core's Windows-1252 happens once, in MakeLiveState.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "recorders/chart_value.h"

namespace movrant::live {

struct AnalogInput {
    std::string label;  // "A" .. "D"
    std::int32_t raw = 0;
    double value = 0.0;  // the definition's value, or volts
    std::string unit;    // the definition's unit, or "V"

    friend bool operator==(const AnalogInput&, const AnalogInput&) = default;
};

struct LiveState {
    std::string device;  // the status-bar text, e.g. "Hardware: Keine, Simulation"
    std::array<AnalogInput, 4> analog{};
    std::int32_t inputs = 0;
    std::int32_t outputs = 0;
    std::uint32_t timeMs = 0;  // the program's millisecond clock when the inputs were read

    friend bool operator==(const LiveState&, const LiveState&) = default;
};

// One reading of the I/O page's kind: what the front end read on its last
// tick, raw as the hardware layer returned it.
struct IoReadings {
    std::int32_t inputs = 0;
    std::array<std::int32_t, 4> analog{};  // inputs A..D
    std::int32_t outputs = 0;             // the last byte written
    std::uint32_t timeMs = 0;
};

// The state a viewer sees for `readings`: each input through its definition
// when `scales` has one (value from its table, the definition's unit), else
// in volts through the board's counts per volt, as the meters and the
// exports show it. `deviceText` is the status-bar text in Windows-1252.
LiveState MakeLiveState(std::string_view deviceText, const IoReadings& readings, const rec::InputScales& scales);

}  // namespace movrant::live
