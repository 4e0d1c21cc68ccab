// Writes a picture of "Live-Ansicht für die Klasse" switched on, beside the
// window, to the file named on the command line.
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/liveview/live_port_setting.h"
#include "ui/liveview/live_view_dialog.h"
#include "ui/liveview/window_live_view.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: live_view_dialog_screenshot BILD.png\n");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QStandardPaths::setTestModeEnabled(true);  // the user's port setting stays
    // The window would open the file named as a program to run.
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    TForm1 window;
    window.show();
    movrant::ui::LiveViewDialog* dialog = window.LiveView->ShowDialog();
    dialog->Port->setValue(movrant::live::kDefaultLivePort);
    dialog->OnOff->click();
    if (!dialog->OnOff->isChecked()) {  // the port is taken here: any other
        dialog->Port->setValue(0);
        dialog->OnOff->click();
    }
    (void)QTest::qWaitForWindowExposed(dialog);
    QTest::qWait(200);
    if (!dialog->grab().save(picture)) return 1;
    return 0;
}
