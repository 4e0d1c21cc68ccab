#pragma once
// Where MovrantCompuLab.ino puts the CompuLAB's connectors on the Uno, as
// AVR port and bit. The sketch's pin table and this one must agree; the
// end-to-end tests notice when they do not.
#include <array>

namespace movrant::avrboard {

struct AvrPin {
    char port;  // 'B', 'C' or 'D'
    int bit;
};

// Arduino D2..D9: outputs 0..7.
inline constexpr std::array<AvrPin, 8> kOutputPins{{
    {'D', 2}, {'D', 3}, {'D', 4}, {'D', 5}, {'D', 6}, {'D', 7}, {'B', 0}, {'B', 1},
}};

// Arduino D10, D11, D12, A2, A3, A4, A5: inputs 0..6. Input 7 has no pin.
inline constexpr int kWiredInputs = 7;
inline constexpr std::array<AvrPin, kWiredInputs> kInputPins{{
    {'B', 2}, {'B', 3}, {'B', 4}, {'C', 2}, {'C', 3}, {'C', 4}, {'C', 5},
}};

// Arduino D13 (with the board's "L" LED): the control port.
inline constexpr AvrPin kControlPortPin{'B', 5};

// Arduino A0 and A1: analogue inputs A and B, converter channels 0 and 1.
inline constexpr std::array<int, 2> kAnalogChannels{0, 1};

}  // namespace movrant::avrboard
