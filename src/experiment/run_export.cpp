/*
 * Rebuilds the definitions kept with a run and points the recorders' scales at them. The stored
 * samples then go to the recorder export of the run's kind. Y-t and bit samples are cut into
 * sweeps by the parallel sweep numbers, while X-Y samples go out in one piece.
 */
#include "experiment/run_export.h"

#include <span>

#include "experiment/run_definition_file.h"
#include "recorders/export_text.h"
#include "recorders/xy_export.h"

namespace movrant::exp {
namespace {

// Sweep after sweep: each sweep's records through `exportSweep`, an empty
// line before each sweep after the first. Sweeps without records do not
// show; several in a row still give one empty line, as the recording did.
template <typename Sample, typename Export>
std::string SweepsText(const std::vector<Sample>& samples, const std::vector<std::int32_t>& sweeps,
                       Export exportSweep) {
    std::string text;
    // Starting at 1, a run whose first sweep is 1 gets no leading empty line. Sweeps 1, 1, 2, 4
    // give sweep 1, an empty line, sweep 2, one empty line, then sweep 4.
    std::int32_t previous = 1;
    for (std::size_t first = 0; first < samples.size();) {
        std::size_t end = first + 1;
        while (end < samples.size() && sweeps[end] == sweeps[first]) ++end;
        if (sweeps[first] != previous) text += rec::kExportLineEnd;
        previous = sweeps[first];
        text += exportSweep(std::span<const Sample>(samples.data() + first, end - first));
        first = end;
    }
    return text;
}

}  // namespace

Result<std::string> RunExportText(const StoredRun& run, char decimalSeparator) {
    const RunSettings& settings = run.info.settings;
    // scales holds pointers into definitions, which lives until the export calls below return.
    InputDefinitionSet definitions{};
    rec::InputScales scales;
    scales.countsPerVolt = settings.countsPerVolt;
    for (const RunDefinition& kept : run.definitions) {
        const auto slot = static_cast<std::size_t>(kept.input - 1);
        // slot is used only after the input is known to be 1..4.
        if (kept.input < 1 || kept.input > 4 || !ParseRunDefinition(kept, definitions[slot])) {
            return {std::nullopt,
                    {OpenProblem::kDamaged, "die Definitionsdatei \u201E" + kept.fileName + "\u201C ist nicht lesbar"}};
        }
        scales.definitions[slot] = &definitions[slot];
    }
    switch (settings.kind) {
        case RunKind::kYt:
            return {SweepsText(run.yt, run.sweeps,
                               [&](std::span<const rec::YtSample> sweep) {
                                   return rec::YtExportText(sweep, settings.channel, scales, decimalSeparator);
                               }),
                    {}};
        case RunKind::kBit:
            return {SweepsText(run.bit, run.sweeps,
                               [&](std::span<const rec::BitSample> sweep) {
                                   return rec::BitExportText(sweep, decimalSeparator);
                               }),
                    {}};
        case RunKind::kXy:
            return {rec::XyExportText(run.xy, rec::XyAxes{settings.inputX, settings.inputY, scales}, decimalSeparator),
                    {}};
    }
    // Reached only for a kind outside the enum: no value and no problem.
    return {};
}

}  // namespace movrant::exp
