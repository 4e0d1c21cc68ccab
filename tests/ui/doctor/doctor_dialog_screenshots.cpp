// Pictures of "Verbindung prüfen" over the window, while it runs and when it
// has finished, against an emulated CompuLAB, a silent pseudo-terminal and a
// device that does not exist:
//   QT_QPA_PLATFORM=offscreen doctor_dialog_screenshots [output folder]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QMenu>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "boardsim/pty_board.h"
#include "doctor/scripted_pty.h"
#include "ui/app/application_setup.h"
#include "ui/app/connection_doctor_dialog.h"
#include "ui/app/connection_doctor_menu.h"
#include "ui/app/main_window.h"

namespace {

// Pending events are processed first so the grab shows the latest layout and text. A failed write
// goes to stderr; the path of a written picture goes to stdout.
void Save(QWidget& widget, const QString& path) {
    QCoreApplication::processEvents();
    if (!widget.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else std::printf("%s\n", qPrintable(path));
}

// Polls `done` while pumping events in slices of up to 20 ms, and returns when it holds or after
// `timeoutMs`. It does not say which happened, so the caller saves whatever is on screen either
// way.
void WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    movrant::boardsim::PtyBoard compulab(movrant::boardsim::Board::CompuLab);
    movrant::test::ScriptedPty silent;
    // COM1 is the emulated CompuLAB, COM2 the silent pseudo-terminal, and COM3 a device path with
    // no device behind it.
    const std::string ports = "COM1=" + compulab.DevicePath() + ";COM2=" + silent.DevicePath() + ";COM3=/dev/ttyUSB7";
    setenv("MOVRANT_PORTS", ports.c_str(), 1);
    setenv("MOVRANT_USB_DIR", "/nonexistent/movrant-usb", 1);

    // With a count of 1, QApplication sees only the program name and never the output folder
    // argument.
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    const QDir out(folder);
    TForm1 form;
    form.show();
    // The status bar's pop-up with its last entry.
    form.PopupMenu3->popup(form.statusBar()->mapToGlobal(QPoint(20, 5)));
    // The pop-up appears through the event loop, so the grab waits until it is visible.
    WaitFor([&form] { return form.PopupMenu3->isVisible(); }, 2000);
    Save(*form.PopupMenu3, out.filePath(QStringLiteral("doctor_menu.png")));
    form.PopupMenu3->hide();
    ConnectionDoctorDialog* dialog = OpenConnectionDoctor(&form);
    // Waiting until the report has reached the COM2 probe makes the "running" picture show a check
    // that is still under way.
    WaitFor([dialog] { return dialog->Report->toPlainText().contains(QStringLiteral("(COM2): Probe C-Control")); },
            20000);
    Save(*dialog, out.filePath(QStringLiteral("doctor_running.png")));
    WaitFor([dialog] { return dialog->Done(); }, 30000);
    Save(*dialog, out.filePath(QStringLiteral("doctor_done.png")));
    // The exit code is 0 only if the check finished within the 30 seconds allowed above.
    return dialog->Done() ? 0 : 1;
}
