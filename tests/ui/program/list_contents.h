#pragma once
// What a program list shows: its lines and which of them are selected.
#include <QList>
#include <QListWidget>
#include <QStringList>

namespace movrant::test {

inline QStringList ListLines(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
    return lines;
}

inline QList<int> SelectedRows(const QListWidget& list) {
    QList<int> rows;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->isSelected()) rows << row;
    }
    return rows;
}

}  // namespace movrant::test
