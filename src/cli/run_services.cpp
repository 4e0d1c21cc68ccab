/*
 * Sends the interpreter's output window lines and bell to the terminal.
 */
#include "cli/run_services.h"

#include "cli/cli_output.h"

namespace movrant::cli {

void StdoutWindow::AppendLine(std::string_view text) { PrintLine(text); }

void StdoutWindow::Clear() { PrintUtf8Line("\f"); }

void TerminalBell::Beep() {
    PrintUtf8("\a");
    FlushOutput();
}

}  // namespace movrant::cli
