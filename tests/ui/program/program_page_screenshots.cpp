// Renders the "Programm" page inside a frame of the main window's size and
// font to PNG files, for looking at the layout:
//   QT_QPA_PLATFORM=offscreen program_page_screenshots [output folder]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdio>

#include "program/editor_tabs.h"
#include "ui/program/program_page.h"
#include "window_picture.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Sets the application font used by the main window so the pictures show its text metrics.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Without an argument, pictures go to /tmp; mkpath creates the folder when it is missing.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QDir().mkpath(folder);

    // The main window's frame: 446 x 494 outside, six pages above a status bar.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("MovrantDefinition"));
    // resize sets the inside size, so 8 pixels of width and 27 of height are taken off the outer
    // 446 x 494.
    window.resize(446 - 8, 494 - 27);
    auto* pages = new QTabWidget;
    // Five empty pages make "Programm" the sixth tab, as in the main window.
    for (const char* caption : {"Movrant", "Ein-/Ausgänge", "TY-Schreiber", "XY-Schreiber", "Bit-Schreiber"}) {
        pages->addTab(new QWidget, QString::fromUtf8(caption));
    }
    auto* program = new movrant::ProgramPage;
    pages->addTab(program, QStringLiteral("Programm"));
    pages->setCurrentWidget(program);
    window.setCentralWidget(pages);
    window.setStatusBar(new QStatusBar);
    // Called explicitly to put the new program's lines into the list before the first picture.
    program->ApplyShowDefaults();
    window.show();

    QTabWidget* editor = program->pageControl2();
    using movrant::editor::EditorTab;
    const auto tab = [&](EditorTab t) { editor->setCurrentIndex(static_cast<int>(t)); };

    // Sample output text so the run picture shows a filled output window.
    program->memo1()->appendPlainText(QStringLiteral("7 IST 7\n0,5\n128"));
    movrant::test::SaveWindowPicture(window, folder + "/program_page_run.png");

    // A small program built through the editor, so the list shows indentation.
    tab(EditorTab::Wiederhole);
    // Builds a loop on condition 0, an "if" on condition 5, and an output statement; each
    // Button1Click adds the current page's statement to the list.
    program->pageControl3()->setCurrentIndex(0);
    program->Button1Click();
    tab(EditorTab::Wenn);
    program->pageControl4()->setCurrentIndex(5);
    program->Button1Click();
    tab(EditorTab::Ausgang);
    program->findChild<QComboBox*>("CC0001")->setCurrentText("Zufallswert");
    program->findChild<QComboBox*>("CC0002")->setCurrentText("T");
    program->Button1Click();
    movrant::test::SaveWindowPicture(window, folder + "/program_page_ausgang.png");

    tab(EditorTab::Ausgaenge);
    movrant::test::SaveWindowPicture(window, folder + "/program_page_ausgaenge.png");
    tab(EditorTab::Schreibe);
    movrant::test::SaveWindowPicture(window, folder + "/program_page_schreibe.png");

    tab(EditorTab::Wiederhole);
    // One picture for each loop condition page, "Durchläufe" included.
    for (int index = 0; index < program->pageControl3()->count(); ++index) {
        program->pageControl3()->setCurrentIndex(index);
        movrant::test::SaveWindowPicture(window, folder + QStringLiteral("/program_page_wiederhole_%1.png").arg(index));
    }
    tab(EditorTab::Wenn);
    // Only the first and the last "Wenn" condition pages are pictured.
    for (int index : {0, 6}) {
        program->pageControl4()->setCurrentIndex(index);
        movrant::test::SaveWindowPicture(window, folder + QStringLiteral("/program_page_wenn_%1.png").arg(index));
    }

    // A larger window shows where the extra height goes.
    window.resize(700, 640);
    tab(EditorTab::Run);
    movrant::test::SaveWindowPicture(window, folder + "/program_page_large.png");
    return 0;
}
