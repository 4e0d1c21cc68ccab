#pragma once
// A program list without a window: the command-line tool's program and the
// tests'. Keeps the selection so marking can be observed.
#include <string>
#include <vector>

#include "program/program_list_view.h"

namespace movrant {

class VectorProgramList final : public ProgramListView {
public:
    VectorProgramList() = default;
    explicit VectorProgramList(std::vector<std::string> lines)
        : lines_(std::move(lines)), selected_(lines_.size(), false) {}

    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Line(int index) const override { return lines_[static_cast<std::size_t>(index)]; }
    void SelectLine(int index) override { SetSelected(index, true); }
    void DeselectLine(int index) override { SetSelected(index, false); }
    void ReplaceLines(const std::vector<std::string>& lines) override {
        lines_ = lines;
        selected_.assign(lines_.size(), false);
        current_ = -1;
    }
    void SetCurrentLine(int index) override {
        selected_.assign(lines_.size(), false);
        SetSelected(index, true);
        current_ = InRange(index) ? index : -1;
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    bool IsSelected(int index) const { return InRange(index) && selected_[static_cast<std::size_t>(index)]; }
    int CurrentLine() const { return current_; }  // -1: none

private:
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    void SetSelected(int index, bool on) {
        if (InRange(index)) selected_[static_cast<std::size_t>(index)] = on;
    }

    std::vector<std::string> lines_;
    std::vector<bool> selected_;
    int current_ = -1;
};

}  // namespace movrant
