#pragma once
// One recording of "movrant-cli record", whatever its kind: the session owns
// the output (standard output or --out, checked before the board is
// connected and opened only once one is), the signals that end it, the
// pacing of its ticks on the real or the virtual clock, and the sinks each
// kept record is fed to, the text writer first. The recorder itself (Y-t,
// bit or X-Y) is one KindRecording of three.
#include <vector>

#include "cli/record/record_options.h"
#include "cli/record/record_sink.h"

namespace movrant::cli {

class RecordSession {
public:
    // `options` as ParseRecordOptions gave them; they must outlive the session.
    explicit RecordSession(const RecordOptions& options) : options_(options) {}

    // One more sink for every kept record, after the text writer and the
    // progress display; not owned, and it must outlive Run().
    void AddSink(RecordSink& sink) { added_.push_back(&sink); }

    // Connects the board, opens the output and records until the recording
    // has run its course, Ctrl+C or SIGTERM, a lost board or a sink ends it.
    // Returns the exit status (exit_status.h).
    int Run();

private:
    const RecordOptions& options_;
    std::vector<RecordSink*> added_;
};

}  // namespace movrant::cli
