#include "cli/command_help.h"

#include <cstdio>

#include "cli/exit_status.h"

namespace movrant::cli {

bool AsksForHelp(const Args& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

int PrintHelp(std::string_view help) {
    std::fwrite(help.data(), 1, help.size(), stdout);
    std::fflush(stdout);
    return kExitOk;
}

}  // namespace movrant::cli
