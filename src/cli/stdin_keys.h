#pragma once
// Key presses from standard input for "Tastendruck".
#include <cstdint>

#include "program/key_state_table.h"

namespace movrant::cli {

// Each byte on standard input is one key press. Presses are handed to the key
// table one at a time, the next once the program has taken the last, so that
// bytes arriving together still count one by one.
class StdinKeys {
public:
    explicit StdinKeys(KeyStateTable& keys) : keys_(keys) {}

    // Reads what has arrived, without waiting, and hands on one press.
    void Poll();

private:
    static constexpr int kKeyCode = 32;  // every byte presses the space bar
    KeyStateTable& keys_;
    std::uint64_t pending_ = 0;
    bool open_ = true;
};

}  // namespace movrant::cli
