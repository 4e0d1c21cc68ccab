#include "cli/cli_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/exit_status.h"
#include "common/shown_path.h"
#include "common/text_codec.h"

namespace movrant::cli {
namespace {

// The reason of the first write to stdout that failed; 0 while none has.
int gStdoutError = 0;

void WriteStdout(std::string_view bytes, bool newline) {
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (written && newline) written = std::fputc('\n', stdout) != EOF;
    if (!written && gStdoutError == 0) gStdoutError = errno != 0 ? errno : EIO;
}

bool SameTerminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    return isatty(a) == 1 && isatty(b) == 1 && fstat(a, &first) == 0 && fstat(b, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

}  // namespace

void PrintLine(std::string_view win1252Text) { PrintUtf8Line(Win1252ToUtf8(win1252Text)); }

void PrintUtf8Line(std::string_view utf8Text) { WriteStdout(utf8Text, true); }

void PrintUtf8(std::string_view utf8Text) { WriteStdout(utf8Text, false); }

void FlushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 && gStdoutError == 0) gStdoutError = errno != 0 ? errno : EIO;
}

void PrintError(std::string_view utf8Message) {
    std::fwrite(utf8Message.data(), 1, utf8Message.size(), stderr);
    std::fputc('\n', stderr);
}

// What the user typed may be a path with any bytes in it; a control
// character must not reach the terminal.
std::string Quoted(std::string_view utf8) { return "\u201E" + ShownPath(utf8) + "\u201C"; }

int StatusAfterOutput(int status) {
    FlushOutput();
    if (gStdoutError == 0 || gStdoutError == EPIPE) return status;
    PrintError(std::string("Schreiben auf die Standardausgabe fehlgeschlagen: ") + std::strerror(gStdoutError));
    return status == kExitOk ? kExitFailure : status;
}

bool ProgressLineWanted() { return isatty(STDERR_FILENO) == 1 && !SameTerminal(STDOUT_FILENO, STDERR_FILENO); }

}  // namespace movrant::cli
