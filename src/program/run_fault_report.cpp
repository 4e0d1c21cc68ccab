/*
 * Builds the user's message for a broken-off run from the fault and fault line kept in the
 * interpreter state, quoting the program line when the list still holds it.
 */
#include "program/run_fault_report.h"

#include "program/interpreter_state.h"

namespace movrant {

std::string RunFaultReport(const ProgramListView& program) {
    const InterpreterState& s = Interp();
    if (s.Fault == RunFault::kNone) return {};
    std::string text = "Programm abgebrochen in Zeile " + std::to_string(s.FaultLine + 1);
    if (s.FaultLine >= 0 && s.FaultLine < program.Count()) {
        const std::string line = program.Line(s.FaultLine);
        const std::size_t start = line.find_first_not_of(" \t");
        // A line of nothing but blanks and tabs gets no quote at all.
        if (start != std::string::npos) text += " (\x84" + line.substr(start) + "\x93)";
    }
    text += ": ";
    text += RunFaultText(s.Fault);
    text += '.';
    return text;
}

}  // namespace movrant
