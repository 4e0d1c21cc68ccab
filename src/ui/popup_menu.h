#pragma once
// A control's pop-up menu: shown on right click at the mouse position. The
// menu may be rebuilt by its aboutToShow handlers each time it opens.
#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>

namespace movrant::ui {

inline bool HasVisibleEntry(const QMenu* menu) {
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator()) return true;
    return false;
}

// The builders run first, so a menu that ends up without an entry does not
// open: an empty pop-up is invisible, yet it would take the next click.
// Blocked while it opens, they do not build it a second time.
inline void PopupUnlessEmpty(QMenu* menu, const QPoint& globalPos) {
    emit menu->aboutToShow();
    if (!HasVisibleEntry(menu)) return;
    const QSignalBlocker built(menu);
    menu->popup(globalPos);
}

inline void AttachPopupMenu(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& pos) { PopupUnlessEmpty(menu, control->mapToGlobal(pos)); });
}

}  // namespace movrant::ui
