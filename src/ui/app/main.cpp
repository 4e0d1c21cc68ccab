#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/version.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/serial/qt_serial_port.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_hardware_ui.h"
#include "ui/program/program_page.h"

namespace {

// Two switches for measuring the window from outside, read from the
// environment: MOVRANT_QUIT_AFTER_MS closes the window after that many
// milliseconds; MOVRANT_REPORT_STARTUP prints the time from process start to
// the first shown window on standard error.
void ApplyMeasurementSwitches(TForm1& form, const QElapsedTimer& sinceStart) {
    if (const char* quit = std::getenv("MOVRANT_QUIT_AFTER_MS")) {
        const int ms = std::atoi(quit);
        if (ms > 0) QTimer::singleShot(ms, &form, &QWidget::close);
    }
    if (std::getenv("MOVRANT_REPORT_STARTUP")) {
        QTimer::singleShot(0, &form, [&sinceStart] {
            std::fprintf(stderr, "Fenster gezeigt nach %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        });
    }
}

// For checking from outside that closing the window in mid-run ends the
// process cleanly: MOVRANT_START_RUN presses "&Start" once the window shows,
// running the program named on the command line.
void ApplyRunSwitch(TForm1& form) {
    if (!std::getenv("MOVRANT_START_RUN")) return;
    QTimer::singleShot(0, &form, [&form] { form.TabSheet6->buttonRUN()->click(); });
}

// --version and --help are answered before any QApplication exists, so they
// work without a display (package checks, a remote shell).
bool AnswerInformationOption(int argc, char** argv) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", movrant::kProgramVersionLine);
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "Aufruf: movrant [PROGRAMMDATEI]\n"
            "Mess- und Steuerwerkstatt für Interface-Karten. Eine Programmdatei (.mvr, .tvo)\n"
            "wird beim Start auf der Seite \"Programm\" geöffnet.\n"
            "  --version        Version zeigen\n"
            "  --help           diese Übersicht\n"
            "  -platform NAME   Qt-Plattform, z. B. xcb, wayland, offscreen\n"
            "  -style NAME      Qt-Stil der Bedienelemente, z. B. Fusion\n");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerInformationOption(argc, argv)) return 0;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    movrant::ui::SetUpApplication(app);
    // The process-wide services of the hardware layer, installed here and
    // nowhere else: the computer's serial ports and the window's questions.
    const movrant::hw::ScopedQtSerialBackend serialPorts;

    TForm1 form;
    QtHardwareUi questions(&form);
    const movrant::hw::ScopedHardwareUi questionsInstalled(questions);
    form.show();
    ApplyMeasurementSwitches(form, sinceStart);
    ApplyRunSwitch(form);
    return QApplication::exec();
}
