// movrant-cli record: the Y-t, bit and X-Y recorders without a window, for
// long measurements. The same recorder core and the same export lines as the
// window; each kept record is written as soon as it is kept.
#include <optional>

#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/record/record_options.h"
#include "cli/record/record_session.h"

namespace movrant::cli {

int CmdRecord(const Args& args) {
    const bool xy = IsXyRecord(args);
    if (AsksForHelp(args)) return PrintHelp(xy ? RecordXyHelp() : RecordUsage());
    const std::optional<RecordOptions> options = ParseRecordOptions(args);
    if (!options) return kExitRefused;
    // "--help=..." gets past AsksForHelp, and the parser takes it for help.
    if (options->help) {
        if (xy) return PrintHelp(RecordXyHelp());
        PrintUtf8Line(RecordUsage());
        return kExitOk;
    }
    RecordSession session(*options);
    return session.Run();
}

}  // namespace movrant::cli
