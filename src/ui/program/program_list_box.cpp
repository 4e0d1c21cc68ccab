/*
 * A program list that allows multi-line selection but no editing in place, and draws tabs through
 * a delegate at four character widths. It forwards left double clicks and non-repeated key
 * releases as signals, but only after the base class has processed them.
 */
#include "ui/program/program_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/program/tab_stop_delegate.h"

namespace movrant {
namespace {
constexpr int kTabChars = 4;
}

ProgramListBox::ProgramListBox(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("ListBox1"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TabStopDelegate(kTabChars, this));
    // Bold only: family and size follow the window's font.
    QFont bold;
    bold.setBold(true);
    setFont(bold);
}

void ProgramListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DblClick();
}

void ProgramListBox::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) emit KeyUp(event->key());
}

}  // namespace movrant
