#pragma once
// The 256 key state bytes a "Tastendruck" looks at, indexed by virtual-key
// code (the Windows numbering: letters 'A'..'Z' and digits '0'..'9' are their
// ASCII codes, 13 return, 16 shift, 17 ctrl, 18 alt, 32 space, ...).
// The front end fills it on the UI thread: the window from its key events,
// the command-line tool from standard input. Use the generic codes (16 for
// either shift key), since the test passes over shift and the lock keys.
#include <array>
#include <cstdint>

namespace movrant {

class KeyStateTable {
public:
    static constexpr std::uint8_t kDown = 0x80;
    // Set by a press and left behind by the release, so a press between two
    // tests counts even when the key is up again by the time of the test.
    static constexpr std::uint8_t kToggled = 0x01;

    void KeyDown(int code) {
        if (InRange(code)) state_[static_cast<std::size_t>(code)] = kDown | kToggled;
    }
    void KeyUp(int code) {
        if (InRange(code)) state_[static_cast<std::size_t>(code)] &= static_cast<std::uint8_t>(~kDown);
    }
    std::uint8_t State(int code) const { return InRange(code) ? state_[static_cast<std::size_t>(code)] : 0; }
    void Clear() { state_.fill(0); }

    // The key-press test: the first counting key whose state is not 0 is
    // cleared and reported. Mouse buttons, shift and the lock keys never count.
    bool KeyPressed();

private:
    static bool InRange(int code) { return code >= 0 && code < 256; }
    std::array<std::uint8_t, 256> state_{};
};

}  // namespace movrant
