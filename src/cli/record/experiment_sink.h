#pragma once
// --into: every kept record also goes into a new run of an experiment file,
// beside the text on standard output or --out. An existing file is opened
// (and so checked, and locked for this one recording) before the board is
// searched for, so a file that is no sound experiment is refused before
// anything is measured; a new file is made only once the board has
// answered, so a recording without a board leaves none behind.
#include <memory>
#include <string>

#include "cli/record/record_options.h"
#include "cli/record/record_sink.h"
#include "experiment/experiment_file.h"

namespace movrant::cli {

class ExperimentSink final : public RecordSink {
public:
    // `options` must outlive the sink.
    explicit ExperimentSink(const RecordOptions& options) : options_(options) {}

    // Opens an existing file. False after saying why on standard error.
    bool Prepare();

    SinkAnswer Begin(const RecordingStart& start) override;
    SinkAnswer Take(const KeptRecord& record) override;
    SinkAnswer Finish(RecordEnd end) override;

private:
    SinkAnswer Failed(const std::string& why) const;
    void TellOnce(const std::string& problem);

    const RecordOptions& options_;
    std::unique_ptr<exp::ExperimentFile> file_;
    std::unique_ptr<exp::RunWriter> run_;  // destroyed before its file
    bool told_ = false;                     // of a problem of the file
};

}  // namespace movrant::cli
