#include "cli/cli_output.h"

#include <cstdio>
#include <string>

#include "common/shown_path.h"
#include "common/text_codec.h"

namespace movrant::cli {

void PrintLine(std::string_view win1252Text) { PrintUtf8Line(Win1252ToUtf8(win1252Text)); }

void PrintUtf8Line(std::string_view utf8Text) {
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stdout);
    std::fputc('\n', stdout);
}

void PrintError(std::string_view utf8Message) {
    std::fwrite(utf8Message.data(), 1, utf8Message.size(), stderr);
    std::fputc('\n', stderr);
}

// What the user typed may be a path with any bytes in it; a control
// character must not reach the terminal.
std::string Quoted(std::string_view utf8) { return "\u201E" + ShownPath(utf8) + "\u201C"; }

}  // namespace movrant::cli
