/*
 * Implements ProgramListView over a ProgramText plus one selection flag per line and a current
 * index. The constructor, TakeLines and SetCurrentLine each rebuild the flags from the line count,
 * so the flags always match the lines, and every index outside the list is passed over through
 * InRange.
 */
#pragma once
// A program list without a window: the command-line tool's program and the
// tests'. Keeps the selection so marking can be observed.
#include <string>
#include <utility>
#include <vector>

#include "program/program_list_view.h"

namespace movrant {

class VectorProgramList final : public ProgramListView {
public:
    VectorProgramList() = default;
    // The flags are sized from lines_.Count(); this works because lines_ is declared before
    // selected_ and so is initialized first.
    explicit VectorProgramList(const std::vector<std::string>& lines)
        : lines_(lines), selected_(lines_.Count(), false) {}

    int Count() const override { return static_cast<int>(lines_.Count()); }
    // Returns a copy of the line; the index is not checked here, so the caller must keep 0 <=
    // index < Count().
    std::string Line(int index) const override { return std::string(lines_.Line(static_cast<std::size_t>(index))); }
    void SelectLine(int index) override { SetSelected(index, true); }
    void DeselectLine(int index) override { SetSelected(index, false); }
    void TakeLines(ProgramText lines) override {
        lines_ = std::move(lines);
        selected_.assign(lines_.Count(), false);
        // New lines start with no selection and no current line (-1).
        current_ = -1;
    }
    void SetCurrentLine(int index) override {
        selected_.assign(lines_.Count(), false);
        SetSelected(index, true);
        // An index outside the list still clears every selection and leaves no current line, e.g.
        // SetCurrentLine(5) on a three-line list.
        current_ = InRange(index) ? index : -1;
    }

    std::vector<std::string> Lines() const { return lines_.ToVector(); }
    bool IsSelected(int index) const { return InRange(index) && selected_[static_cast<std::size_t>(index)]; }
    int CurrentLine() const { return current_; }  // -1: none

private:
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    void SetSelected(int index, bool on) {
        if (InRange(index)) selected_[static_cast<std::size_t>(index)] = on;
    }

    ProgramText lines_;
    std::vector<bool> selected_;
    int current_ = -1;
};

}  // namespace movrant
