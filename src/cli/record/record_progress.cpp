/*
 * Writes each kept record to standard error as one line led by a carriage return and closed by an
 * erase-to-end-of-line escape, so a shorter line leaves no remnant; Finish adds a newline only if
 * a line was shown.
 */
#include "cli/record/record_progress.h"

#include <cstdio>
#include <string>

#include "cli/cli_output.h"
#include "common/rounding.h"

namespace movrant::cli {

RecordProgress::RecordProgress(const rec::SweepParams& params, char separator)
    : params_(params), enabled_(ProgressLineWanted()), separator_(separator) {}

SinkAnswer RecordProgress::Take(const KeptRecord& record) {
    if (!enabled_) return {};
    // index counts from 0, so it is shown plus one; the sweep length is in whole seconds, so 10500
    // ms shows as 10 s.
    const std::string line = "\rDurchlauf " + std::to_string(record.sweep) + ": " + std::to_string(record.index + 1) +
                             " von " + std::to_string(params_.samples) + " Messwerten, " +
                             FormatFixed(static_cast<double>(record.timeMs) / 1000.0, 1, separator_) + " s von " +
                             std::to_string(params_.sweepMs / 1000) + " s\x1b[K";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    shown_ = true;
    return {};
}

SinkAnswer RecordProgress::Finish(RecordEnd) {
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
    return {};
}

}  // namespace movrant::cli
