#pragma once
// How the interpreter sees a program line: ASCII letters in upper case (so
// "Eingänge" becomes "EINGäNGE") and without the leading blanks and tabs.
#include <string>
#include <string_view>

namespace movrant {

// The working text of a line: upper-cased ASCII letters, leading characters
// with codes below 33 removed.
std::string MakeWorkingText(std::string_view line);

// Whether the working text of `line` begins with `keyword` (given upper case).
// Does not build the working text, for the scans over many lines.
bool LineBeginsWith(std::string_view line, std::string_view keyword);

// Tab characters anywhere in the line: its nesting depth for the if scans.
int TabCount(std::string_view line);

// Characters of `text` from 1-based position `position` on, at most `count`
// of them; empty when the text is shorter (the substring rule of the
// statement descriptions).
std::string_view FromPosition(std::string_view text, std::size_t position,
                              std::size_t count = std::string_view::npos);

}  // namespace movrant
