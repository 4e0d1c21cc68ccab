#pragma once
// The options of "movrant-cli run" and their help text.
#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands.h"

namespace movrant::cli {

inline constexpr const char* kRunHelp =
    "Aufruf: movrant-cli run DATEI [OPTIONEN]\n"
    "Führt ein Steuerprogramm (.mvr) im Terminal aus; jede Taste zählt als Tastendruck.\n"
    "  --board B          sim (Vorgabe), search oder COMn (z. B. COM3)\n"
    "  --delay MS         Pause nach jedem Schritt, 0 bis 3600000 Millisekunden (Vorgabe 0)\n"
    "  --max-steps N      nach N Schritten anhalten (Status 3)\n"
    "  --trace-io         jeden Zugriff auf die Hardware auf der Fehlerausgabe zeigen\n"
    "  --virtual-clock    die Uhr läuft je Schritt um die Pause weiter (nur mit sim)\n"
    "  -h, --help         diese Hilfe\n";

struct RunOptions {
    std::string file;
    std::int32_t delayMs = 0;
    std::uint64_t maxSteps = 0;  // 0: no limit
    bool traceIo = false;
    // The clock moves on by the step delay (at least 1 ms) per step instead of
    // running in real time: waits pass at once and runs repeat exactly.
    bool virtualClock = false;
    std::string board = "sim";
};

// Options as "--name value" or "--name=value". Prints the reason and returns
// nothing when the arguments are refused.
std::optional<RunOptions> ParseRunOptions(const Args& args);

}  // namespace movrant::cli
