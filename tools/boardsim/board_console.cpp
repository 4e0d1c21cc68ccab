/*
 * Installs handlers for SIGINT and SIGTERM that set one flag, then hands standard-input lines to a
 * command callback until that flag is set, the callback refuses or input ends. After input ends it
 * sleeps in pause() until a signal sets the flag, so StopOnSignals must come first for a signal to
 * end ServeCommands rather than the process.
 */
#include "boardsim/board_console.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <iostream>

namespace movrant::boardsim {
namespace {

volatile sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

}  // namespace

void StopOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;  // no SA_RESTART: a pending read gives up at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGTTIN, SIG_IGN);
}

void ServeCommands(const std::function<bool(const std::string&)>& obey) {
    for (std::string line; !gStop && std::getline(std::cin, line);) {
        if (!obey(line)) return;
    }
    while (!gStop) pause();
}

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text, empty input and out-of-range values all give nothing: "12x" stops parsing at
    // 'x'.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

void PrintPortsHint(int com, const std::string& device) {
    std::printf("Starten mit:  MOVRANT_PORTS=\"COM%d=%s\" movrant   (oder movrant-cli search)\n", com, device.c_str());
    std::fflush(stdout);
}

}  // namespace movrant::boardsim
