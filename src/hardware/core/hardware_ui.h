#pragma once
// What the hardware search needs from the person at the computer: whether the
// Ctrl key is held (read at the moment a board is found), a Yes/No question
// before a board is taken, and a notice to acknowledge. The window answers
// with message boxes, the command line never holds Ctrl. Texts are Windows-1252.
#include <string>

namespace movrant::hw {

class HardwareUi {
public:
    virtual ~HardwareUi() = default;
    virtual bool ctrlDown() = 0;
    // Yes/No box; true for "Yes".
    virtual bool confirm(const std::string& title, const std::string& text) = 0;
    // A box with an OK button; returns when the user has closed it.
    virtual void inform(const std::string& text) = 0;
};

// Installs `ui` (not owned) for the whole layer; nullptr restores the default,
// which never holds Ctrl, answers "Yes" and shows nothing.
void InstallHardwareUi(HardwareUi* ui);
HardwareUi& CurrentHardwareUi();

// Installs `ui` for the lifetime of the guard: the front ends' main() and
// test fixtures. Afterwards the default answers again.
class ScopedHardwareUi {
public:
    explicit ScopedHardwareUi(HardwareUi& ui) { InstallHardwareUi(&ui); }
    ~ScopedHardwareUi() { InstallHardwareUi(nullptr); }
    ScopedHardwareUi(const ScopedHardwareUi&) = delete;
    ScopedHardwareUi& operator=(const ScopedHardwareUi&) = delete;
};

// The question of every confirmation box: "Übernehmen?".
inline constexpr const char* kTakeBoardQuestion = "\xDC" "bernehmen?";

// True when a board found may be taken: no Ctrl key held, or "Yes" to the
// question "Übernehmen?" under `title`.
bool UserTakesBoard(const std::string& title);

}  // namespace movrant::hw
