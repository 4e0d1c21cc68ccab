#pragma once
// Program files (".mvr", and ".tvo" of the same layout): Windows-1252 text,
// lines ending in CR LF, nine constant header lines, then the program lines.
// Reading is one procedure for opening, dropping and the command line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program/program_list_view.h"
#include "program/program_text.h"

namespace movrant {

// The largest program file read. A long real program has a few hundred lines
// and some kilobytes, so these are far above any; they keep the window's list
// box, which spends a few hundred bytes on every line, within tens of
// megabytes, and a wrong file (a log, an image) from being read at all.
inline constexpr std::uint64_t kMaxProgramFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxProgramLines = 100000;

enum class ProgramFileStatus {
    kTaken,
    kNotAProgram,    // the first line does not begin with "[Tu" (also an empty file)
    kNoProgramLine,  // begins like a program file but holds no line "PROGRAMM"
    kCannotRead,     // the file system refused (see systemError)
    kNotAFile,       // a device, FIFO or socket: such input may never end
    kTooLarge,       // more than kMaxProgramFileBytes bytes or kMaxProgramLines program lines
};

struct ProgramFileContent {
    ProgramFileStatus status = ProgramFileStatus::kNotAProgram;
    ProgramText lines;        // from "PROGRAMM" on; empty unless taken
    std::string systemError;  // the system's text for kCannotRead
};

// Why a file of status kNotAFile or kTooLarge is refused: German,
// Windows-1252, to follow the quoted path ("... ist zu groß ..."). Empty for
// the other statuses.
std::string ProgramFileRefusalText(ProgramFileStatus status);

// The program lines of a file's bytes: lines end at CR LF, CR or LF (a break
// at the very end adds no empty line), everything in front of the first line
// that is exactly "PROGRAMM" is dropped. Refused unless the bytes begin with
// "[Tu" and hold a line "PROGRAMM", and refused when they exceed the limits.
ProgramFileContent ParseProgramFile(std::string_view bytes);

// The exact bytes of a program file holding `lines`.
std::string RenderProgramFile(const std::vector<std::string>& lines);

// Reads and parses the file at `path`: a regular file only, and one over
// kMaxProgramFileBytes is refused before it is read.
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
