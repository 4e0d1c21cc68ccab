#pragma once
// What the experiment tests share: a scratch folder with a new experiment
// file in it, the bytes of a file, and records that look like a recorder's
// (readings 0..1023, times on a 20 ms grid).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "experiment/experiment_file.h"
#include "recorders/samples.h"
#include "recorders/xy_recorder.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace movrant::test {

inline std::string FileBytes(const std::filesystem::path& path) { return ReadWholeFile(path); }

// Readings that hit both ends of a 10-bit board and much between.
inline std::int32_t Reading(std::int64_t i, int input) {
    return static_cast<std::int32_t>((i * (37 + 14 * input) + 11 * input) % 1024);
}

inline rec::YtSample YtRecord(std::int64_t i) {
    return {Reading(i, 1), Reading(i, 2), Reading(i, 3), Reading(i, 4), static_cast<std::int32_t>((i % 500) * 20)};
}

inline rec::BitSample BitRecord(std::int64_t i) {
    return {Reading(i, 1) & 0xFF, static_cast<std::int32_t>((i % 500) * 20)};
}

inline rec::XyPoint XyRecord(std::int64_t i) { return {Reading(i, 1), Reading(i, 2)}; }

inline exp::ExperimentFile::Opened NewExperiment(const std::filesystem::path& path) {
    return exp::ExperimentFile::Create(path.string(), "Fallversuch");
}

}  // namespace movrant::test
