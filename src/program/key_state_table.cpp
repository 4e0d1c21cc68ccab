#include "program/key_state_table.h"

namespace movrant {
namespace {

bool NeverCounts(int code) {
    switch (code) {
    case 1:    // left mouse button
    case 2:    // right mouse button
    case 16:   // shift
    case 20:   // caps lock
    case 144:  // num lock
    case 145:  // scroll lock
        return true;
    default:
        return false;
    }
}

}  // namespace

bool KeyStateTable::KeyPressed() {
    for (int code = 0; code < 256; ++code) {
        if (NeverCounts(code)) continue;
        std::uint8_t& s = state_[static_cast<std::size_t>(code)];
        if (s != 0) {
            s = 0;
            return true;
        }
    }
    return false;
}

}  // namespace movrant
