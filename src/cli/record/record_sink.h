#pragma once
// What a recording session feeds as it runs. The session hands every kept
// record to each of its sinks in the order they were added: the text writer
// (the lines "Kopieren als Text" gives) is the first, the progress line of a
// sweep on a terminal another. Whatever else wants the records attaches
// here as one more sink: a run writer for an experiment file takes each
// record into its run, a live view forwards it; a mark such as "board lost,
// simulation from here" would reach them all through this interface too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "hardware/core/device_kind.h"
#include "recorders/chart_value.h"
#include "recorders/samples.h"
#include "recorders/xy_recorder.h"

namespace movrant::cli {

// One record as the recorder kept it.
struct KeptRecord {
    long long sweep = 1;      // 1, 2, ... with --dauer; X-Y recordings have one
    std::size_t index = 0;    // its place in its sweep, or in the X-Y memory
    std::int32_t timeMs = 0;  // on the sweep clock (0 for the first record); 0 for X-Y points
    // The raw readings, as the recorder stores them.
    std::variant<rec::YtSample, rec::BitSample, rec::XyPoint> sample;
    // Its export line, CR LF ended, with the run's decimal separator.
    std::string line;
};

// A sink's answer to a record. Anything but kTaken ends the recording before
// the sinks after it see the record.
struct SinkAnswer {
    enum class Status {
        kTaken,
        kReaderGone,  // whoever read it went away (a pipe to head): the recording ends quietly
        kFailed,      // the recording ends with status 1 and `message` on standard error
    };
    Status status = Status::kTaken;
    std::string message;  // German, UTF-8, for kFailed
};

// What the recording found once the board answered, before its first tick.
struct RecordingStart {
    hw::DeviceKind deviceKind = hw::kSimulation;
    int comPort = 0;  // of a serial board, else 0
    double countsPerVolt = 0;
    char decimalSeparator = '.';  // of the lines
    const rec::InputScales* scales = nullptr;  // how readings convert, definitions included
};

// Why a recording ended.
enum class RecordEnd {
    kTime,       // its sweeps or its --seconds ran their course
    kCount,      // --points reached, or the X-Y memory full
    kStopped,    // Ctrl+C, SIGTERM, or the reader went away
    kBoardLost,  // the board stopped answering
    kFailed,     // a sink failed (a full disk)
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Before the first record. An answer other than kTaken ends the
    // recording before it begins.
    virtual SinkAnswer Begin(const RecordingStart& start) {
        (void)start;
        return {};
    }
    virtual SinkAnswer Take(const KeptRecord& record) = 0;
    // Sweep `sweep` (2, 3, ...) of --dauer begins; the first is not announced.
    virtual void NextSweep(long long sweep) { (void)sweep; }
    // The recording is over, before the session's last words on standard
    // error. A failure here makes the recording's status 1, with `message`.
    virtual SinkAnswer Finish(RecordEnd end) {
        (void)end;
        return {};
    }
};

}  // namespace movrant::cli
