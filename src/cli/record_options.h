#pragma once
// The options of "movrant-cli record yt|bit", read and checked before
// anything is measured.
#include <array>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "definitions/sensor_definition.h"
#include "recorders/yt_channel.h"

namespace movrant::cli {

enum class RecordKind { kYt, kBit };

struct RecordOptions {
    RecordKind kind = RecordKind::kYt;
    int timeBase = 3;  // " 10 Sekunden", as the window starts
    rec::YtChannel channel = rec::YtChannel::A;
    std::string board = "sim";
    std::array<SensorDefinition, 4> definitions{};
    std::array<bool, 4> hasDefinition{};
    bool dauer = false;
    long long sweeps = 0;  // 0: until interrupted (with --dauer)
    std::optional<char> decimal;
    std::string out;  // empty: standard output
    bool virtualClock = false;
    bool help = false;  // "--help=..." after the kind
};

// Reads `args` (the kind first). Prints the reason in German and returns
// nothing when they are refused.
std::optional<RecordOptions> ParseRecordOptions(const Args& args);

// One line per option, for --help.
const char* RecordUsage();

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC,
// LANG); also for a locale named there but not installed on this machine.
char LocaleDecimalSeparator();

}  // namespace movrant::cli
