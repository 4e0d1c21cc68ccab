/*
 * Adds the doctor's entry to a menu and opens the dialog. The dialog is deleted only when it is
 * hidden and not running. This is checked when it closes and again when the diagnosis ends, so
 * whichever comes last deletes it.
 */
#include "ui/app/connection_doctor_menu.h"

#include <QAction>
#include <QMenu>

#include "ui/app/connection_doctor_dialog.h"

void AppendConnectionDoctorEntry(QMenu* menu, QWidget* window) {
    if (!menu->isEmpty()) menu->addSeparator();
    QAction* entry = menu->addAction(QStringLiteral("Verbindung pr\u00fcfen \u2026"));
    entry->setObjectName("ConnectionDoctorEntry");
    QObject::connect(entry, &QAction::triggered, window, [window] { OpenConnectionDoctor(window); });
}

ConnectionDoctorDialog* OpenConnectionDoctor(QWidget* window) {
    auto* dialog = new ConnectionDoctorDialog(window);
    const auto dispose = [dialog] {
        if (!dialog->isVisible() && !dialog->Running()) dialog->deleteLater();
    };
    QObject::connect(dialog, &QDialog::finished, dialog, dispose);
    QObject::connect(dialog, &ConnectionDoctorDialog::diagnosisDone, dialog, dispose);
    dialog->open();
    dialog->Start();
    return dialog;
}
