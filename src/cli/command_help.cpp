#include "cli/command_help.h"

#include "cli/cli_output.h"
#include "cli/exit_status.h"

namespace movrant::cli {

bool AsksForHelp(const Args& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

int PrintHelp(std::string_view help) {
    // Some texts double as error messages, which PrintError ends itself.
    if (help.ends_with('\n')) {
        PrintUtf8(help);
    } else {
        PrintUtf8Line(help);
    }
    return kExitOk;
}

}  // namespace movrant::cli
