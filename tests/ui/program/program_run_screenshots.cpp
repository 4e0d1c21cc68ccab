// Renders the main window's "Programm" page while a program runs, to PNG
// files for looking at it (not a test):
//   QT_QPA_PLATFORM=offscreen program_run_screenshots [output folder]
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "hardware/core/hardware_state.h"
#include "ui/app/main_window.h"
#include "ui/program/program_control.h"
#include "ui/program/program_page.h"
#include "window_picture.h"

namespace {

void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    int windowArgc = 1;  // the window would read a first argument as a program file
    QApplication app(windowArgc, argv);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QDir().mkpath(folder);
    movrant::hw::ResetHardwareState();

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.PageControl1->setCurrentIndex(TForm1::kProgramPageIndex);
    movrant::ProgramPage& page = *form.TabSheet6;
    if (!form.Program->commands().ReadProgram(QStringLiteral(MOVRANT_SOURCE_DIR "/examples/lauflicht.mvr"))) return 1;

    page.slider1()->setValue(3);  // 50 ms a line: the marking moves visibly
    page.buttonRUN()->click();
    RunFor(700);
    movrant::test::SaveWindowPicture(form, folder + "/program_running_1.png");
    RunFor(450);
    movrant::test::SaveWindowPicture(form, folder + "/program_running_2.png");

    // The run ended by a key, as the program asks.
    QTest::keyClick(page.listBox1(), Qt::Key_Space);
    RunFor(1500);
    movrant::test::SaveWindowPicture(form, folder + "/program_ended.png");

    // A broken block: the run stops with a message in the output window.
    page.listBox1()->clear();
    page.listBox1()->addItems({"PROGRAMM", " Zahl = 1", " Bis Tastendruck", "ENDE."});
    page.slider1()->setValue(0);
    page.buttonRUN()->click();
    RunFor(300);
    movrant::test::SaveWindowPicture(form, folder + "/program_fault.png");
    return 0;
}
