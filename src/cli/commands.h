#pragma once
// Each sub-command of movrant-cli: takes the arguments after its name and
// returns the process exit status (exit_status.h). Each answers --help
// itself (command_help.h).
#include <string>
#include <vector>

namespace movrant::cli {

using Args = std::vector<std::string>;

int CmdRead(const Args& args);
int CmdDef(const Args& args);
int CmdRun(const Args& args);
int CmdPorts(const Args& args);
int CmdSearch(const Args& args);
int CmdDoctor(const Args& args);
int CmdRecord(const Args& args);
int CmdRuns(const Args& args);
int CmdExport(const Args& args);
int CmdServe(const Args& args);
int CmdFit(const Args& args);
int CmdStats(const Args& args);

}  // namespace movrant::cli
