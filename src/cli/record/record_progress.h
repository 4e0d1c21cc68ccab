#pragma once
// A sweep's progress on standard error when that is a terminal, rewritten
// in place on one line: "Durchlauf 1: 250 von 500 Messwerten, 5,0 s von
// 10 s". Elsewhere (a log file, a pipe) it says nothing.
#include "cli/record/record_sink.h"
#include "recorders/sweep.h"

namespace movrant::cli {

class RecordProgress final : public RecordSink {
public:
    RecordProgress(const rec::SweepParams& params, char separator);

    SinkAnswer Take(const KeptRecord& record) override;
    // Ends the line, so whatever is said next starts on its own.
    SinkAnswer Finish(RecordEnd end) override;

private:
    rec::SweepParams params_;
    bool enabled_;
    char separator_;
    bool shown_ = false;
};

}  // namespace movrant::cli
