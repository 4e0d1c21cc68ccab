/*
 * Turns a Qt key number into a Windows virtual-key code through an ordered chain of checks.
 * Number-pad keys carrying KeypadModifier come first. Letters and digits pass through unchanged,
 * and function keys are mapped by offset. Two small tables are then searched in turn, and the
 * remaining character keys fall back to one punctuation code. The first check that yields a code
 * decides, and a key no check recognises returns -1.
 */
#include "ui/program/windows_key_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace movrant {
namespace {

// Virtual-key codes by name, so the table below reads like the keyboard.
namespace vk {
// The standard Windows virtual-key values.
constexpr int kBack = 0x08, kTab = 0x09, kClear = 0x0C, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
              kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21,
              kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28,
              kSelect = 0x29, kPrint = 0x2A, kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E, kHelp = 0x2F,
              kLWin = 0x5B, kApps = 0x5D, kSleep = 0x5F, kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B,
              kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F, kF1 = 0x70, kNumLock = 0x90, kScroll = 0x91,
              kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE, kOem2 = 0xBF,
              kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE, kOem102 = 0xE2;
}  // namespace vk

// Keys whose code does not depend on the keyboard layout.
constexpr std::array<std::pair<int, int>, 44> kFixedKeys = {{
    {Qt::Key_Backspace, vk::kBack},
    {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},
    {Qt::Key_Clear, vk::kClear},
    {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Shift, vk::kShift},
    {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, vk::kMenu},
    {Qt::Key_AltGr, vk::kMenu},
    {Qt::Key_Pause, vk::kPause},
    {Qt::Key_CapsLock, vk::kCapital},
    {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, vk::kPrior},
    {Qt::Key_PageDown, vk::kNext},
    {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},
    {Qt::Key_Select, vk::kSelect},
    {Qt::Key_Printer, vk::kPrint},
    {Qt::Key_Print, vk::kSnapshot},
    {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Delete, vk::kDelete},
    {Qt::Key_Help, vk::kHelp},
    {Qt::Key_Meta, vk::kLWin},
    {Qt::Key_Super_L, vk::kLWin},
    {Qt::Key_Super_R, vk::kLWin + 1},
    {Qt::Key_Menu, vk::kApps},
    {Qt::Key_Sleep, vk::kSleep},
    {Qt::Key_NumLock, vk::kNumLock},
    {Qt::Key_ScrollLock, vk::kScroll},
    {Qt::Key_Semicolon, vk::kOem1},
    {Qt::Key_Plus, vk::kOemPlus},
    {Qt::Key_Equal, vk::kOemPlus},
    {Qt::Key_Comma, vk::kOemComma},
    {Qt::Key_Minus, vk::kOemMinus},
    {Qt::Key_Period, vk::kOemPeriod},
    {Qt::Key_Slash, vk::kOem2},
    {Qt::Key_NumberSign, vk::kOem2},
    {Qt::Key_Less, vk::kOem102},
}};

// Further punctuation: on a German keyboard these sit on the OEM keys too.
constexpr std::array<std::pair<int, int>, 12> kPunctuation = {{
    {Qt::Key_QuoteLeft, vk::kOem3},
    {Qt::Key_Odiaeresis, vk::kOem3},
    {Qt::Key_BracketLeft, vk::kOem4},
    {Qt::Key_ssharp, vk::kOem4},
    {Qt::Key_Backslash, vk::kOem5},
    {Qt::Key_AsciiCircum, vk::kOem5},
    {Qt::Key_BracketRight, vk::kOem6},
    {Qt::Key_acute, vk::kOem6},
    {Qt::Key_Apostrophe, vk::kOem7},
    {Qt::Key_Adiaeresis, vk::kOem7},
    {Qt::Key_Udiaeresis, vk::kOem1},
    {Qt::Key_Greater, vk::kOem102},
}};

// A linear search that returns the first matching entry, or -1. All table codes are positive, so
// -1 cannot be confused with a found code.
int Find(const auto& table, int qtKey) {
    const auto it = std::find_if(table.begin(), table.end(), [qtKey](const auto& entry) { return entry.first == qtKey; });
    return it == table.end() ? -1 : it->second;
}

int KeypadCode(int qtKey) {
    // For example, Qt::Key_7 on the pad gives 0x60 + 7 = 0x67.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return vk::kMultiply;
    case Qt::Key_Plus: return vk::kAdd;
    case Qt::Key_Minus: return vk::kSubtract;
    // A pad's decimal key reports a comma on some layouts and a period on others; both map to one
    // code.
    case Qt::Key_Period:
    case Qt::Key_Comma: return vk::kDecimal;
    case Qt::Key_Slash: return vk::kDivide;
    default: return -1;
    }
}

}  // namespace

int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        // Pad keys that KeypadCode does not list, such as Enter or the arrows, fall through to the
        // general mapping.
        if (const int code = KeypadCode(qtKey); code >= 0) return code;
    }
    // Letters and digits carry their own ASCII codes in both numberings.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    // The F-keys are consecutive in both numberings. F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::kF1 + (qtKey - Qt::Key_F1);
    // kFixedKeys is searched first. Qt::Key_Plus without the keypad modifier therefore gets the
    // main keyboard's plus key, not the pad's add key.
    if (const int code = Find(kFixedKeys, qtKey); code >= 0) return code;
    if (const int code = Find(kPunctuation, qtKey); code >= 0) return code;
    // Any other character key (a shifted digit, a dead key) still counts as a
    // key press: it takes a punctuation code the test looks at.
    if (qtKey > 0 && qtKey < Qt::Key_Escape) return vk::kOem1;
    return -1;
}

}  // namespace movrant
