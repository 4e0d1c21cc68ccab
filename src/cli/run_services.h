#pragma once
// What the interpreter needs from the terminal: the output window on standard
// output, the bell, and the user's decimal separator for clock values.
#include <string_view>

#include "program/beeper.h"
#include "program/output_window.h"

namespace movrant::cli {

// "Schreibe" lines in UTF-8; "Neues Blatt" as a line holding a form feed.
class StdoutWindow final : public OutputWindow {
public:
    void AppendLine(std::string_view text) override;
    void Clear() override;
};

class TerminalBell final : public Beeper {
public:
    void Beep() override;
};

}  // namespace movrant::cli
