// Key numbering for "Tastendruck": shift and the lock keys must land on the
// codes the key-press test passes over, every other key on one it sees.
#include "ui/program/windows_key_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace movrant {
namespace {

struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

class WindowsKeyCodeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowsKeyCodeTest, MapsToTheVirtualKey) {
    EXPECT_EQ(WindowsKeyCode(GetParam().qtKey, GetParam().modifiers), GetParam().code)
        << "Qt key 0x" << std::hex << GetParam().qtKey;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowsKeyCodeTest,
    ::testing::Values(KeyCase{Qt::Key_A, {}, 'A'}, KeyCase{Qt::Key_Z, Qt::ShiftModifier, 'Z'},
                      KeyCase{Qt::Key_0, {}, '0'}, KeyCase{Qt::Key_7, {}, '7'},
                      KeyCase{Qt::Key_7, Qt::KeypadModifier, 0x67}, KeyCase{Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
                      KeyCase{Qt::Key_Comma, Qt::KeypadModifier, 0x6E}, KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 13},
                      KeyCase{Qt::Key_Return, {}, 13}, KeyCase{Qt::Key_Space, {}, 32},
                      KeyCase{Qt::Key_Escape, {}, 27}, KeyCase{Qt::Key_F1, {}, 0x70}, KeyCase{Qt::Key_F12, {}, 0x7B},
                      KeyCase{Qt::Key_Left, {}, 0x25}, KeyCase{Qt::Key_Delete, {}, 0x2E},
                      KeyCase{Qt::Key_Control, Qt::ControlModifier, 17}, KeyCase{Qt::Key_Alt, Qt::AltModifier, 18},
                      // Passed over by the key-press test.
                      KeyCase{Qt::Key_Shift, Qt::ShiftModifier, 16}, KeyCase{Qt::Key_CapsLock, {}, 20},
                      KeyCase{Qt::Key_NumLock, {}, 144}, KeyCase{Qt::Key_ScrollLock, {}, 145},
                      // No key of a keyboard.
                      KeyCase{Qt::Key_unknown, {}, -1}, KeyCase{0, {}, -1}));

// Whatever a keyboard layout sends, a key counts as a key press unless it is
// shift or a lock key: no other key may land on a passed-over code or none.
TEST(WindowsKeyCodes, EveryCharacterKeyCountsAsAKeyPress) {
    const std::set<int> passedOver = {1, 2, 16, 20, 144, 145};
    for (int qtKey = 0x20; qtKey <= 0xFF; ++qtKey) {  // the Latin-1 character keys
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
            const int code = WindowsKeyCode(qtKey, modifiers);
            EXPECT_GE(code, 0) << std::hex << qtKey;
            EXPECT_LT(code, 256) << std::hex << qtKey;
            EXPECT_EQ(passedOver.count(code), 0u) << std::hex << qtKey << " -> " << code;
        }
    }
}

}  // namespace
}  // namespace movrant
