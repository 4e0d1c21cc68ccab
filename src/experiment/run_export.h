#pragma once
// A run's text, byte for byte as the recorder's "Kopieren als Text" and
// `movrant-cli record` gave it while the run recorded: the recorders' own
// export lines under the settings and definitions that were in force then.
// The sweeps of a continuous run follow one another with an empty line
// between them, as `record --dauer` writes them.
#include <string>

#include "experiment/open_problem.h"
#include "experiment/stored_run.h"

namespace movrant::exp {

// kDamaged when a kept definition is no longer a definition.
Result<std::string> RunExportText(const StoredRun& run, char decimalSeparator);

}  // namespace movrant::exp
