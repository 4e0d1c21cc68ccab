#pragma once
// The program list box ListBox1 as the interpreter and the file commands see
// it: lines in Windows-1252, marking by selection. The list box stays the one
// place the program lives; nothing is copied.
#include "program/program_list_view.h"

class QListWidget;

namespace movrant {

class ListBoxProgram final : public ProgramListView {
public:
    explicit ListBoxProgram(QListWidget& list) : list_(list) {}

    int Count() const override;
    std::string Line(int index) const override;
    void SelectLine(int index) override;
    void DeselectLine(int index) override;
    void TakeLines(ProgramText lines) override;
    void SetCurrentLine(int index) override;

private:
    QListWidget& list_;
};

}  // namespace movrant
