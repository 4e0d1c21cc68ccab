#pragma once
// "record xy": the X-Y recorder keeps a point whenever it has moved, until
// the count of points, the time or its memory is used up.
#include <memory>

#include "cli/record/kind_recording.h"
#include "cli/record/record_options.h"

namespace movrant::cli {

// `scales` must outlive the recording; `separator` is the export lines'.
std::unique_ptr<KindRecording> MakeXyRecording(const RecordOptions& options, const rec::InputScales& scales,
                                               char separator);

}  // namespace movrant::cli
