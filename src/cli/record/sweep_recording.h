#pragma once
// "record yt" and "record bit": sweep after sweep of the Y-t or bit
// recorder with the settings of the command line, each kept record with its
// export line.
#include <memory>

#include "cli/record/kind_recording.h"
#include "cli/record/record_options.h"

namespace movrant::cli {

// `scales` must outlive the recording; `separator` is the export lines'.
std::unique_ptr<KindRecording> MakeSweepRecording(const RecordOptions& options, const rec::InputScales& scales,
                                                  char separator);

}  // namespace movrant::cli
