#pragma once
// "--help" for every subcommand. Each cmd_*.cpp keeps its help text in a
// constant beside its option parsing and starts with
//
//     if (AsksForHelp(args)) return PrintHelp(kReadHelp);
//
// The text is UTF-8: the usage line, a line on what the command does, then
// the options, one a line, in German.
#include <string_view>

#include "cli/commands.h"

namespace movrant::cli {

// True when any argument is "--help" or "-h".
bool AsksForHelp(const Args& args);

// Prints `help` on standard output, ending in a line break; returns kExitOk.
int PrintHelp(std::string_view help);

}  // namespace movrant::cli
