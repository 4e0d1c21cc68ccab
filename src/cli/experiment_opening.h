#pragma once
// How `runs` and `export` open an experiment: for reading only, and a file
// that is no sound experiment is named with the reason and left as it was.
#include <memory>
#include <string>

#include "experiment/experiment_file.h"

namespace movrant::cli {

// The file opened for reading, or null after the German message on
// standard error.
std::unique_ptr<exp::ExperimentFile> OpenExperimentForReading(const std::string& path);

// The message for a problem met reading the opened file.
void PrintExperimentProblem(const exp::FileProblem& problem, const std::string& path);

}  // namespace movrant::cli
