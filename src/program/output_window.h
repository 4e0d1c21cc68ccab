#pragma once
// Where "Schreibe" writes and what "Neues Blatt" clears: the window's output
// memo, or standard output in the command-line tool.
#include <string_view>

namespace movrant {

class OutputWindow {
public:
    virtual ~OutputWindow() = default;
    // Appends one line (Windows-1252) as the new last line.
    virtual void AppendLine(std::string_view text) = 0;
    // Removes all text.
    virtual void Clear() = 0;
};

}  // namespace movrant
