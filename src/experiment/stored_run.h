#pragma once
// A run as read back from the file: its settings, the definitions that were
// in force, and its records exactly as the recorder kept them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "experiment/run_settings.h"
#include "recorders/samples.h"
#include "recorders/xy_recorder.h"

namespace movrant::exp {

struct StoredRun {
    RunInfo info;
    std::vector<RunDefinition> definitions;  // by input
    // The records of the run's kind, in the order kept; the others stay empty.
    std::vector<rec::YtSample> yt;
    std::vector<rec::BitSample> bit;
    std::vector<rec::XyPoint> xy;
    // Y-t and bit: the sweep of each record (1, 2, ... in a continuous run).
    std::vector<std::int32_t> sweeps;
    // The index of the first record read from the simulation after the board
    // was lost; none when every record is the board's (and in files of
    // format 1, which did not keep it).
    std::optional<std::int64_t> simulationFrom;
};

// The experiment's own fields. Texts are UTF-8.
struct ExperimentInfo {
    std::string title;
    std::string created;
    std::string programVersion;  // of the program that made the file
    std::string notes;
};

}  // namespace movrant::exp
