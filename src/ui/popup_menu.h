#pragma once
// A control's pop-up menu: shown on right click at the mouse position. The
// menu may be rebuilt by its aboutToShow handler each time it opens.
#include <QMenu>
#include <QWidget>

namespace movrant::ui {

inline void AttachPopupMenu(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
}

}  // namespace movrant::ui
