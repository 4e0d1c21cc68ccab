#pragma once
// The hardware search's questions on the command line: Ctrl is never held,
// every board found is taken, and the "Teste jetzt: " notices go to standard
// error, followed by the Arduino's wait instead of a box to be closed.
#include <string>

#include "cli/arduino_wait.h"
#include "cli/cli_output.h"
#include "common/text_codec.h"
#include "hardware/core/hardware_ui.h"

namespace movrant::cli {

class CommandLineUi final : public hw::HardwareUi {
public:
    bool ctrlDown() override { return false; }
    bool confirm(const std::string&, const std::string&) override { return true; }
    // Nobody closes the box: the time an Arduino needs after its port opened
    // passes instead (--arduino-wait).
    void inform(const std::string& text) override {
        PrintError(Win1252ToUtf8(text));
        WaitForArduino();
    }
};

}  // namespace movrant::cli
