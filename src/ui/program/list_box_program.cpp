#include "ui/program/list_box_program.h"

#include <QListWidget>
#include <QStringList>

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

void ListBoxProgram::ReplaceLines(const std::vector<std::string>& lines) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) items << ToQString(line);
    list_.clear();
    list_.addItems(items);
}

void ListBoxProgram::SetCurrentLine(int index) {
    if (index >= 0 && index < list_.count()) {
        list_.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        list_.clearSelection();
    }
}

}  // namespace movrant
