#pragma once
// The options "movrant-cli fit" and "movrant-cli stats" share, and the one
// each has of its own, read and checked before the file is opened.
#include <optional>
#include <string>

#include "analysis/fit_model.h"
#include "analysis/series_range.h"
#include "analysis/series_text.h"
#include "cli/commands.h"

namespace movrant::cli {

enum class AnalysisCommand { kFit, kStats };

struct AnalysisOptions {
    std::string file;
    analysis::SeriesColumns columns;  // --x, --y: from 1
    analysis::XRange range;           // --from, --to
    int sweep = 1;
    bool json = false;
    analysis::FitModel model = analysis::FitModel::kLinear;  // fit: --model, required
    std::optional<double> slopeAt;                            // stats: --slope-at
};

// Prints the reason in German and returns nothing when `args` are refused.
std::optional<AnalysisOptions> ParseAnalysisOptions(const Args& args, AnalysisCommand command);

// The options and the series of the file they name, the range not yet
// applied; nothing, after the German reason, when either is refused.
struct AnalysisInput {
    AnalysisOptions options;
    analysis::Series series;
};
std::optional<AnalysisInput> ReadAnalysisInput(const Args& args, AnalysisCommand command);

}  // namespace movrant::cli
