#pragma once
// The CLI prints Windows-1252 core text as UTF-8; German messages go to stderr.
#include <string>
#include <string_view>

namespace movrant::cli {

void PrintLine(std::string_view win1252Text);      // stdout, converted to UTF-8
void PrintUtf8Line(std::string_view utf8Text);     // stdout, already UTF-8
void PrintUtf8(std::string_view utf8Text);         // stdout, as it is
void FlushOutput();                                // stdout, now
void PrintError(std::string_view utf8Message);     // stderr, one line

// A text in German quotation marks, for messages about the user's input;
// control characters shown escaped, as ShownPath shows a path.
std::string Quoted(std::string_view utf8);

// The exit status once everything printed above has been flushed: a command
// that succeeded but whose output did not arrive (a full disk, /dev/full, a
// closed descriptor) fails with a message instead, since a script would take
// the missing output for a complete one. A reader that went away (EPIPE,
// which only a command ignoring SIGPIPE lives to see) is no failure here.
int StatusAfterOutput(int status);

// Whether a progress line belongs on standard error: only on a terminal, and
// not on the terminal standard output writes to, where it would run into
// the data lines.
bool ProgressLineWanted();

}  // namespace movrant::cli
