#pragma once
// What the front ends tell the user when the interpreter broke a run off.
#include <string>

#include "program/program_list_view.h"

namespace movrant {

// "Programm abgebrochen in Zeile N („statement“): reason." for the fault in
// Interp(), with the statement as the user reads it (without the leading
// blanks and tabs), left out when the line is empty or no longer in the list.
// Windows-1252; empty when there is no fault.
std::string RunFaultReport(const ProgramListView& program);

}  // namespace movrant
