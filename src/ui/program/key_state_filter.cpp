#include "ui/program/key_state_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "program/key_state_table.h"
#include "ui/program/windows_key_codes.h"

namespace movrant {

KeyStateFilter::KeyStateFilter(KeyStateTable& keys, QObject* parent) : QObject(parent), keys_(keys) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyStateFilter::eventFilter(QObject* watched, QEvent* event) {
    // A key event that no control takes travels up to the window, and this
    // filter sees each leg; setting the same state again does no harm.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int code = WindowsKeyCode(key->key(), key->modifiers());
        if (type == QEvent::KeyPress) {
            keys_.KeyDown(code);
        } else if (!key->isAutoRepeat()) {
            keys_.KeyUp(code);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace movrant
