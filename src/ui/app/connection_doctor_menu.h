#pragma once
// The status bar pop-up's last entry, "Verbindung prüfen …", after the USB
// devices: opens the connection doctor's dialog over `window`, window-modal,
// so no search can start on the ports while the doctor probes them.
class QMenu;
class QWidget;
class ConnectionDoctorDialog;

void AppendConnectionDoctorEntry(QMenu* menu, QWidget* window);

// Opens the dialog and starts the check; it deletes itself once closed and
// its check has ended.
ConnectionDoctorDialog* OpenConnectionDoctor(QWidget* window);
