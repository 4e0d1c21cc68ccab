// Saves a picture of each page of the main window, as a user sees it, to the
// folder given as the first argument (default: the current folder).
// Run under xvfb-run or with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"

int main(int argc, char** argv) {
    // The window reads its own command line as a program file to open, so it
    // gets none; the folder is ours.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    const QDir out(folder.isEmpty() ? QDir::currentPath() : folder);

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QTest::qWait(300);  // let the I/O page poll a few times
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        QWidget* w = form.PageControl1->widget(page);
        if (qEnvironmentVariableIsSet("MOVRANT_SHOW_SIZES"))
            qInfo("page %d minimum %dx%d", page, w->minimumSizeHint().width(), w->minimumSizeHint().height());
        form.PageControl1->setCurrentIndex(page);
        QTest::qWait(100);
        form.grab().save(out.filePath(QStringLiteral("page%1.png").arg(page)));
    }
    return 0;
}
