/*
 * Pulls --arduino-wait out of the argument list before the other options are read, keeping its
 * value in a file-level variable that WaitForArduino sleeps for and ArduinoWaitMs reports. The
 * remaining arguments replace args only when every occurrence was accepted.
 */
#include "cli/arduino_wait.h"

#include <chrono>
#include <optional>
#include <thread>

#include "cli/option_scanner.h"
#include "cli/option_values.h"
#include "hardware/boards/probe_table.h"

namespace movrant::cli {
namespace {

int gWaitMs = hw::kArduinoStartMs;
constexpr WholeNumberRange kWaitRange{"Wartezeit", 0, 60000, "Millisekunden"};

}  // namespace

bool TakeArduinoWaitOption(std::vector<std::string>& args) {
    Args rest;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        if (scanner.Name() != "--arduino-wait") {
            rest.push_back(scanner.Typed());
            continue;
        }
        const std::optional<std::string> text = scanner.Value();
        const std::optional<std::int64_t> ms = text ? WholeNumberIn(*text, kWaitRange) : std::nullopt;
        // On a refusal args is left unchanged; with several occurrences the last accepted one
        // wins.
        if (!ms) return false;
        gWaitMs = static_cast<int>(*ms);
    }
    args = std::move(rest);
    return true;
}

void WaitForArduino() {
    if (gWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gWaitMs));
}

int ArduinoWaitMs() { return gWaitMs; }

}  // namespace movrant::cli
