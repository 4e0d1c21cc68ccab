#pragma once
// The program as the front end holds it: the window's program list box, or a
// plain vector in the command-line tool. The interpreter and the file commands
// reach the lines only through this, so the program exists in one place.
// Lines are Windows-1252 text; indexes are 0-based list positions.
#include <string>
#include <vector>

#include "program/program_text.h"

namespace movrant {

class ProgramListView {
public:
    virtual ~ProgramListView() = default;

    virtual int Count() const = 0;
    // Text of line `index` (0 <= index < Count()).
    virtual std::string Line(int index) const = 0;

    // Marking of the executed line. Both leave every other line's selection
    // as it is; an index outside the list is ignored.
    virtual void SelectLine(int index) = 0;
    virtual void DeselectLine(int index) = 0;

    // Loading and "Neu": the whole list becomes `lines`, with no selection.
    // The list takes the text over, so a long program is never held twice.
    virtual void TakeLines(ProgramText lines) = 0;
    void ReplaceLines(const std::vector<std::string>& lines) { TakeLines(ProgramText(lines)); }
    // Clears every selection, selects `index` and makes it the current (focus)
    // item, the one the editor inserts in front of.
    virtual void SetCurrentLine(int index) = 0;
};

// Every line in list order (for saving and printing).
std::vector<std::string> ProgramLines(const ProgramListView& program);

}  // namespace movrant
