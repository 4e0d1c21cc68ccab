/*
 * Opens experiment files read-only for the CLI commands and turns file problems into a message on
 * standard error. Both a failed open and a later failed read print through PrintExperimentProblem,
 * so they look alike to the user.
 */
#include "cli/experiment_opening.h"

#include "cli/cli_output.h"

namespace movrant::cli {

std::unique_ptr<exp::ExperimentFile> OpenExperimentForReading(const std::string& path) {
    exp::ExperimentFile::Opened opened = exp::ExperimentFile::Open(path, exp::ExperimentFile::Access::kRead);
    if (!opened.file) PrintExperimentProblem(opened.problem, path);
    return std::move(opened.file);
}

void PrintExperimentProblem(const exp::FileProblem& problem, const std::string& path) {
    PrintError(exp::ProblemMessage(problem, path));
}

}  // namespace movrant::cli
