#include "program/program_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "common/regular_file.h"
#include "program/interpreter_state.h"

namespace movrant {
namespace {

constexpr std::string_view kHeader =
    "[Tuvo]\r\n"
    "Datei=\r\n"
    "Datum=\r\n"
    "Klasse=\r\n"
    "Info=\r\n"
    "Delay=0\r\n"
    "Version=1.00\r\n"
    "Autor=Ostrell\r\n"
    "Line=10\r\n";

constexpr std::string_view kProgramLine = "PROGRAMM";

// Calls `take(line)` for each line: lines end at CR LF, CR or LF, and a
// break at the very end starts no further line.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            take(bytes.substr(start, i - start));
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) take(bytes.substr(start));
}

ProgramFileContent Refused(ProgramFileStatus status, std::string systemError = {}) {
    ProgramFileContent content;
    content.status = status;
    content.systemError = std::move(systemError);
    return content;
}

}  // namespace

std::string ProgramFileRefusalText(ProgramFileStatus status) {
    switch (status) {
    case ProgramFileStatus::kNotAFile:
        return "ist keine gew\xF6hnliche Datei (sondern ein Ger\xE4t, eine Pipe oder ein Socket) und wird nicht "
               "gelesen.";
    case ProgramFileStatus::kTooLarge:
        static_assert(kMaxProgramFileBytes == 4 * 1024 * 1024 && kMaxProgramLines == 100000, "the text names the limits");
        return "ist zu gro\xDF f\xFCr ein Programm: erlaubt sind h\xF6" "chstens 4 MB und 100.000 Zeilen.";
    default:
        return {};
    }
}

ProgramFileContent ParseProgramFile(std::string_view bytes) {
    if (!bytes.starts_with("[Tu")) return Refused(ProgramFileStatus::kNotAProgram);
    if (bytes.size() > kMaxProgramFileBytes) return Refused(ProgramFileStatus::kTooLarge);

    // First the size of what is kept, so the lines are stored without any
    // growth: everything in front of the first "PROGRAMM" line is dropped.
    std::size_t lines = 0;
    std::size_t textBytes = 0;
    const char* programStart = nullptr;
    ForEachLine(bytes, [&](std::string_view line) {
        if (!programStart) {
            if (line != kProgramLine) return;
            programStart = line.data();
        }
        ++lines;
        textBytes += line.size();
    });
    // Dropping lines until "PROGRAMM" would empty the list of a file without
    // one; such a file is refused and the program in hand is kept.
    if (!programStart) return Refused(ProgramFileStatus::kNoProgramLine);
    if (lines > kMaxProgramLines) return Refused(ProgramFileStatus::kTooLarge);

    ProgramFileContent content;
    content.status = ProgramFileStatus::kTaken;
    content.lines.Reserve(textBytes, lines);
    ForEachLine(bytes.substr(static_cast<std::size_t>(programStart - bytes.data())),
                [&content](std::string_view line) { content.lines.Append(line); });
    return content;
}

std::string RenderProgramFile(const std::vector<std::string>& lines) {
    std::size_t size = kHeader.size();
    for (const std::string& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    bytes += kHeader;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

ProgramFileContent ReadProgramFile(const std::string& path) {
    const RegularFile opened = OpenRegularFile(path.c_str());
    if (opened.status == RegularFileStatus::kNotARegularFile) return Refused(ProgramFileStatus::kNotAFile);
    if (opened.status != RegularFileStatus::kOpened) {
        return Refused(ProgramFileStatus::kCannotRead, std::strerror(opened.error));
    }
    if (opened.size > kMaxProgramFileBytes) return Refused(ProgramFileStatus::kTooLarge);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened.size));
    char buffer[65536];
    std::size_t n = 0;
    // A file that grows while it is read stops at the limit all the same.
    while ((n = std::fread(buffer, 1, sizeof buffer, opened.file.get())) > 0) {
        if (bytes.size() + n > kMaxProgramFileBytes) return Refused(ProgramFileStatus::kTooLarge);
        bytes.append(buffer, n);
    }
    if (std::ferror(opened.file.get())) return Refused(ProgramFileStatus::kCannotRead, std::strerror(errno));
    return ParseProgramFile(bytes);
}

bool WriteProgramFile(const std::string& path, const std::vector<std::string>& lines, std::string* systemError) {
    const std::string bytes = RenderProgramFile(lines);
    errno = 0;
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    bool ok = raw != nullptr;
    if (ok) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
        // The data reaches the file system only on close; its failure counts too.
        ok = (std::fclose(raw) == 0) && ok;
    }
    if (!ok && systemError) *systemError = std::strerror(errno != 0 ? errno : EIO);
    return ok;
}

ProgramFileStatus LoadProgramFile(const std::string& path, ProgramListView& program, std::string* systemError) {
    ProgramFileContent content = ReadProgramFile(path);
    if (content.status != ProgramFileStatus::kTaken) {
        if (systemError) *systemError = content.systemError;
        return content.status;
    }
    program.TakeLines(std::move(content.lines));
    program.SetCurrentLine(0);
    ResetRunPosition(0);
    return content.status;
}

void NewProgram(ProgramListView& program) {
    program.ReplaceLines({"PROGRAMM", "ENDE."});
    program.SetCurrentLine(1);
    ResetRunPosition(0);
}

}  // namespace movrant
