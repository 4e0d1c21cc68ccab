#pragma once
// The CLI prints Windows-1252 core text as UTF-8; German messages go to stderr.
#include <string>
#include <string_view>

namespace movrant::cli {

void PrintLine(std::string_view win1252Text);      // stdout, converted to UTF-8
void PrintUtf8Line(std::string_view utf8Text);     // stdout, already UTF-8
void PrintError(std::string_view utf8Message);     // stderr, one line

// A text in German quotation marks, for messages about the user's input;
// control characters shown escaped, as ShownPath shows a path.
std::string Quoted(std::string_view utf8);

}  // namespace movrant::cli
