#pragma once
// record --serve: the recording shown live in the class's browsers while it
// runs. The sink keeps the live view's copy of the current sweep (each sweep
// of --dauer is a recording of its own, as on the page) and answers the
// server's questions from what the recorder read, so the board is read by
// the recorder alone and at its pace.
#include <string>

#include "cli/record/record_options.h"
#include "cli/record/record_pacing.h"
#include "cli/record/record_sink.h"
#include "liveview/live_source.h"
#include "liveview/recording_log.h"

namespace movrant::cli {

class LiveSink final : public RecordSink, public live::LiveSource {
public:
    // `options` must outlive the sink.
    explicit LiveSink(const RecordOptions& options) : options_(options) {}

    const live::RecordingLog& Log() const { return log_; }

    SinkAnswer Begin(const RecordingStart& start) override;
    SinkAnswer Take(const KeptRecord& record) override;
    void NextSweep(long long sweep) override;
    SinkAnswer Finish(RecordEnd end) override;

    live::LiveState State() const override;
    std::string RecordingText() const override { return text_; }

private:
    void StartRecording();

    const RecordOptions& options_;
    RecordingStart start_;
    live::RecordingLog log_;
    live::IoReadings readings_;  // the last the recorder read of each
    std::string text_;           // the current recording's export
};

// The wait between ticks while serving: the event loop runs, so the server
// answers its viewers, and Ctrl+C is noticed within a twentieth of a second.
class EventLoopWait final : public TickWait {
public:
    void Until(long long deadlineNs) override;
    void Between() override;
};

}  // namespace movrant::cli
