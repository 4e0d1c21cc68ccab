#include "program/program_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

ProgramFileContent ParseProgramFile(std::string_view bytes) {
    ProgramFileContent content;
    if (!bytes.starts_with("[Tu")) {
        content.status = ProgramFileStatus::kNotAProgram;
        return content;
    }
    std::vector<std::string> lines = SplitLines(bytes);
    std::size_t first = 0;
    while (first < lines.size() && lines[first] != kProgramLine) ++first;
    // Dropping lines until "PROGRAMM" would empty the list of a file without
    // one; such a file is refused and the program in hand is kept.
    if (first == lines.size()) {
        content.status = ProgramFileStatus::kNoProgramLine;
        return content;
    }
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    content.status = ProgramFileStatus::kTaken;
    content.lines = std::move(lines);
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
    ProgramFileContent failed;
    failed.status = ProgramFileStatus::kCannotRead;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        failed.systemError = std::strerror(errno);
        return failed;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
    if (std::ferror(file.get())) {
        failed.systemError = std::strerror(errno);
        return failed;
    }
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
    const ProgramFileContent content = ReadProgramFile(path);
    if (content.status != ProgramFileStatus::kTaken) {
        if (systemError) *systemError = content.systemError;
        return content.status;
    }
    program.ReplaceLines(content.lines);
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
