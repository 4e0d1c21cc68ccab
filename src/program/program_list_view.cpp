/*
 * Copies a program list's lines into strings, one Line call per index, in list order.
 */
#include "program/program_list_view.h"

namespace movrant {

std::vector<std::string> ProgramLines(const ProgramListView& program) {
    std::vector<std::string> lines;
    const int n = program.Count();
    lines.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) lines.push_back(program.Line(i));
    return lines;
}

}  // namespace movrant
