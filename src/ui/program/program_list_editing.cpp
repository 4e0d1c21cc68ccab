#include "ui/program/program_list_editing.h"

#include <QListWidget>

#include <algorithm>

#include "ui/qt_text.h"

namespace movrant {
namespace {

std::string RowText(const QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    return item ? FromQString(item->text()) : std::string();
}

// Only `row` selected and current. A list that had no line to insert in front
// of (no closing line) keeps its last line current instead.
void SelectOnly(QListWidget& list, int row) {
    list.setCurrentRow(std::min(row, list.count() - 1), QItemSelectionModel::ClearAndSelect);
}

}  // namespace

void InsertStatement(QListWidget& list, std::string_view statement) {
    if (statement.empty()) return;
    const int row = editor::InsertionRow(list.currentRow(), list.count());
    const int depth = editor::InsertionDepth(RowText(list, row));
    list.insertItem(row, ToQString(editor::IndentedLine(depth, statement)));
    SelectOnly(list, row + 1);
}

void InsertBlock(QListWidget& list, editor::BlockKind kind, std::string_view condition) {
    if (condition.empty()) return;
    const int row = editor::InsertionRow(list.currentRow(), list.count());
    const int depth = editor::InsertionDepth(RowText(list, row));
    int at = row;
    for (const std::string& line : editor::BlockLines(kind, depth, condition)) list.insertItem(at++, ToQString(line));
    SelectOnly(list, row + 1);
}

void DeleteLines(QListWidget& list) {
    const int count = list.count();
    const int row = list.currentRow();
    if (count <= 2 || row <= 0 || row >= count - 1) return;
    while (row < list.count() - 1 && list.item(row)->isSelected()) delete list.takeItem(row);
    // Select the line that moved up, and keep it current so Delete goes on from here.
    list.selectionModel()->setCurrentIndex(list.model()->index(row, 0), QItemSelectionModel::Select);
}

}  // namespace movrant
