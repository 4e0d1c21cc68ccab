#include "ui/program/list_box_program.h"

#include <QListWidget>
#include <QStringList>

#include <algorithm>

#include "ui/qt_text.h"

namespace movrant {

int ListBoxProgram::Count() const { return list_.count(); }

std::string ListBoxProgram::Line(int index) const {
    const QListWidgetItem* item = list_.item(index);
    return item ? FromQString(item->text()) : std::string();
}

void ListBoxProgram::SelectLine(int index) {
    if (QListWidgetItem* item = list_.item(index)) item->setSelected(true);
}

void ListBoxProgram::DeselectLine(int index) {
    if (QListWidgetItem* item = list_.item(index)) item->setSelected(false);
}

void ListBoxProgram::TakeLines(ProgramText lines) {
    list_.clear();
    // The items are made slice by slice, so the text is never held a second
    // time in full on its way into the list box.
    constexpr std::size_t kSlice = 1024;
    QStringList slice;
    for (std::size_t first = 0; first < lines.Count(); first += kSlice) {
        slice.clear();
        const std::size_t end = std::min(lines.Count(), first + kSlice);
        for (std::size_t i = first; i < end; ++i) slice << ToQString(lines.Line(i));
        list_.addItems(slice);
    }
}

void ListBoxProgram::SetCurrentLine(int index) {
    if (index >= 0 && index < list_.count()) {
        list_.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        list_.clearSelection();
    }
}

}  // namespace movrant
