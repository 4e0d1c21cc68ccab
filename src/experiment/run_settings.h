#pragma once
// What a run is: the recorder it came from and everything in force when it
// started (time base or X-Y interval, channel, board, counts per volt, pens),
// and, once over, how it ended. Texts are UTF-8 (names and notes the user
// typed); definition files keep their own bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/boards/board_range.h"
#include "hardware/core/device_kind.h"
#include "recorders/time_base_table.h"
#include "recorders/yt_channel.h"

namespace movrant::exp {

using RunId = std::int64_t;

enum class RunKind { kYt, kBit, kXy };

// How a run ended: its time or its count used up, stopped by the user, the
// board lost, or never finished (a crash, a power cut, a full disk).
enum class RunEnd { kTime, kCount, kStopped, kBoardLost, kAborted };

// "yt", "bit", "xy": the words the file and `movrant-cli runs` use.
std::string_view RunKindText(RunKind kind);
std::optional<RunKind> RunKindFromText(std::string_view text);

// "time", "count", "stopped", "board_lost", "aborted".
std::string_view RunEndText(RunEnd end);
std::optional<RunEnd> RunEndFromText(std::string_view text);

struct RunSettings {
    RunKind kind = RunKind::kYt;
    std::string name;     // empty at the start: "Lauf " and the run's number
    std::string note;
    std::string started;  // empty at the start: now (WallClockNow)

    // Y-t and bit recorder.
    int timeBase = rec::kDefaultTimeBase;  // row of the time-base table
    bool continuous = false;               // "&Dauer": sweep after sweep in one run
    // Y-t recorder.
    rec::YtChannel channel = rec::YtChannel::A;
    // X-Y recorder.
    std::int32_t xyIntervalMs = 100;
    int inputX = 1;  // 1 (A) .. 4 (D)
    int inputY = 2;

    hw::DeviceKind deviceKind = hw::kSimulation;
    int comPort = 0;  // the COM number of a serial board, 0 for none
    double countsPerVolt = hw::kStartCountsPerVolt;
    // 0xRRGGBB: Y-t pens A..D, the bit or X-Y recorder's one pen.
    std::vector<std::uint32_t> penColors;
    // ',' or '.': the separator of the text the recording gave (its
    // --decimal or the user's locale), so that its export is the same bytes
    // wherever it is made; 0 when not known.
    char decimalSeparator = 0;

    // The timer interval: the time base's for Y-t and bit, else the X-Y one.
    std::int32_t IntervalMs() const;
};

// A sensor definition in force for input 1 (A) .. 4 (D), as the bytes of
// its file, so that it is read again exactly as it was read then.
struct RunDefinition {
    int input = 0;
    std::string fileName;  // without its folder
    std::string fileText;
};

// A run as listed: its settings, how many records it keeps, and its end
// (none while it is being recorded).
struct RunInfo {
    RunId id = 0;
    RunSettings settings;
    std::int64_t records = 0;
    std::optional<RunEnd> end;
    std::string endedAt;  // empty while recording; the last write for an aborted run
};

// "#ffff00 #00ff00" and back; nothing for a text with anything else in it.
std::string PenColorsText(const std::vector<std::uint32_t>& colors);
std::optional<std::vector<std::uint32_t>> PenColorsFromText(std::string_view text);

}  // namespace movrant::exp
