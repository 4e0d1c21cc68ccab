#pragma once
// The options of "movrant-cli record yt|bit|xy", read and checked before
// anything is measured. The kinds share --board, --def, --decimal, --out,
// --virtual-clock and --help; the sweeps add their time base, channel and
// --dauer, X-Y its axes, pace and ends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/locale_separator.h"
#include "cli/serve_address.h"
#include "definitions/sensor_definition.h"
#include "experiment/run_settings.h"
#include "recorders/yt_channel.h"

namespace movrant::cli {

enum class RecordKind { kYt, kBit, kXy };

struct RecordOptions {
    RecordKind kind = RecordKind::kYt;

    // Every kind.
    std::string board = "sim";
    InputDefinitionSet definitions{};
    std::array<bool, 4> hasDefinition{};
    // Where hasDefinition: the file as named, and its bytes as they were
    // read, which an experiment keeps with the run.
    std::array<std::string, 4> definitionPaths;
    std::array<exp::RunDefinition, 4> definitionFiles;
    std::optional<char> decimal;
    std::string out;  // empty: standard output
    std::string into;     // --into: the experiment file the run is added to
    std::string runName;  // --run-name: the run's name there (empty: "Lauf N")
    std::optional<ServeAddress> serve;  // --serve: where the live view listens
    bool virtualClock = false;
    bool help = false;  // "--help=..." after the kind

    // yt and bit.
    int timeBase = 3;  // " 10 Sekunden", as the window starts
    rec::YtChannel channel = rec::YtChannel::A;
    bool dauer = false;
    long long sweeps = 0;  // 0: until interrupted (with --dauer)

    // xy.
    int inputX = 1;
    int inputY = 2;
    std::int32_t intervalMs = 100;
    std::int32_t points = 0;  // 0: no limit but the memory
    std::optional<std::int64_t> durationMs;
};

// True when `args` (the kind first) ask for "record xy".
bool IsXyRecord(const Args& args);

// Reads `args` (the kind first) and loads the definitions. Prints the reason
// in German and returns nothing when they are refused.
std::optional<RecordOptions> ParseRecordOptions(const Args& args);

// The help of `record` and its sweeps, and the help of `record xy`.
const char* RecordUsage();
const char* RecordXyHelp();

}  // namespace movrant::cli
