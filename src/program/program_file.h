#pragma once
// Program files (".mvr", and ".tvo" of the same layout): Windows-1252 text,
// lines ending in CR LF, nine constant header lines, then the program lines.
// Reading is one procedure for opening, dropping and the command line.
#include <string>
#include <string_view>
#include <vector>

#include "program/program_list_view.h"

namespace movrant {

enum class ProgramFileStatus {
    kTaken,
    kNotAProgram,    // the first line does not begin with "[Tu" (also an empty file)
    kNoProgramLine,  // begins like a program file but holds no line "PROGRAMM"
    kCannotRead,     // the file system refused (see systemError)
};

struct ProgramFileContent {
    ProgramFileStatus status = ProgramFileStatus::kNotAProgram;
    std::vector<std::string> lines;  // from "PROGRAMM" on; empty unless taken
    std::string systemError;         // the system's text for kCannotRead
};

// The program lines of a file's bytes: lines end at CR LF, CR or LF (a break
// at the very end adds no empty line), everything in front of the first line
// that is exactly "PROGRAMM" is dropped. Refused unless the bytes begin with
// "[Tu" and hold a line "PROGRAMM".
ProgramFileContent ParseProgramFile(std::string_view bytes);

// The exact bytes of a program file holding `lines`.
std::string RenderProgramFile(const std::vector<std::string>& lines);

// Reads and parses the file at `path`.
ProgramFileContent ReadProgramFile(const std::string& path);

// Creates or overwrites `path` with RenderProgramFile(lines). On failure
// returns false and, when `systemError` is given, the system's text. Writes in
// place; a caller wanting a safe save renders the bytes and replaces the file
// itself.
bool WriteProgramFile(const std::string& path, const std::vector<std::string>& lines,
                      std::string* systemError = nullptr);

// The reading procedure on the front end's list: when the file is taken the
// list becomes its lines, line 0 becomes the current line and the run
// position goes back to 0; otherwise nothing changes, and for kCannotRead
// `systemError` (when given) receives the system's text. The window also puts
// the path in its caption when the status is kTaken.
ProgramFileStatus LoadProgramFile(const std::string& path, ProgramListView& program,
                                  std::string* systemError = nullptr);

// "Neu": the empty program "PROGRAMM", "ENDE." with "ENDE." current.
void NewProgram(ProgramListView& program);

}  // namespace movrant
