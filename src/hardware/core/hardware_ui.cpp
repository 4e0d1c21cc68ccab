/*
 * Keeps the installed HardwareUi behind a pointer that is never null, falling back to a
 * keyboardless default, and applies the Ctrl-then-confirm rule for taking a board.
 */
#include "hardware/core/hardware_ui.h"

namespace movrant::hw {
namespace {

class NobodyAtTheKeyboard final : public HardwareUi {
public:
    bool ctrlDown() override { return false; }
    bool confirm(const std::string&, const std::string&) override { return true; }
    void inform(const std::string&) override {}
};

NobodyAtTheKeyboard gNobody;
HardwareUi* gUi = &gNobody;

}  // namespace

void InstallHardwareUi(HardwareUi* ui) { gUi = ui ? ui : &gNobody; }

HardwareUi& CurrentHardwareUi() { return *gUi; }

bool UserTakesBoard(const std::string& title) {
    HardwareUi& ui = CurrentHardwareUi();
    // Short-circuit: with no Ctrl held, no box is shown at all.
    return !ui.ctrlDown() || ui.confirm(title, kTakeBoardQuestion);
}

}  // namespace movrant::hw
