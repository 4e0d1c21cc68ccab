// Saves pictures of the window at the sizes a classroom uses, to the folder
// given as the first argument (default: the current folder), each file name
// prefixed with the second argument (e.g. "before_" or "after_"):
//   io_designed_still.png  the I/O page at the designed size, never polled
//                       (meters at 0, lamps off), to compare versions
//   io_400x430.png      the I/O page after asking for 400 x 430
//   io_minimum.png      the I/O page at the window's smallest size
//   io_1920x1080.png    the I/O page filling a 1920 x 1080 screen
//   yt_900x650.png      the Y-t page at 900 x 650
//   meter_<def>.png     meter A with each example definition
//   def_dialog.png      the definition dialog opened a second time
// Run under xvfb-run or with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "ui/app/application_setup.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/definitions/definition_commands.h"

namespace {

// Runs `answer` on the next modal window from inside its event loop.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(20);
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    const QDir out(folder.isEmpty() ? QDir::currentPath() : folder);
    const auto save = [&](QWidget* widget, const QString& name) {
        widget->grab().save(out.filePath(prefix + name + QStringLiteral(".png")));
    };

    TForm1 form;
    form.Timer1->stop();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    QTest::qWait(300);
    save(&form, QStringLiteral("io_designed_still"));
    form.Timer1->start();
    const auto settle = [&](QSize size) {
        form.resize(size);
        QTest::qWait(300);  // layouts settle, the I/O page polls a few times
    };

    settle(QSize(400, 430));
    save(&form, QStringLiteral("io_400x430"));
    settle(QSize(0, 0));
    save(&form, QStringLiteral("io_minimum"));
    settle(QSize(1920, 1080));
    save(&form, QStringLiteral("io_1920x1080"));
    form.PageControl1->setCurrentIndex(2);
    settle(QSize(900, 650));
    save(&form, QStringLiteral("yt_900x650"));
    form.PageControl1->setCurrentIndex(TForm1::kIoPageIndex);
    settle(QSize(0, 0));

    // The dialog remembers the first file chosen and opens with it the next time.
    const QDir examples(QStringLiteral(MOVRANT_SOURCE_DIR "/examples"));
    AnswerNextModal([&](QWidget* modal) {
        qobject_cast<QFileDialog*>(modal)->setDirectory(examples);
        if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            QTest::keyClicks(name, QStringLiteral("Luftfeuchte.def"));
        static_cast<QDialog*>(modal)->accept();
    });
    form.Definitions->LoadDefinition(0);
    AnswerNextModal([&](QWidget* modal) {
        QTest::qWait(300);
        save(modal, QStringLiteral("def_dialog"));
        static_cast<QDialog*>(modal)->reject();
    });
    form.Definitions->LoadDefinition(0);

    form.Timer1->stop();
    for (const QString& file : examples.entryList({QStringLiteral("*.def")})) {
        form.Definitions->SetPathProvider([&] { return examples.filePath(file); });
        form.Definitions->LoadDefinition(0);
        form.TabSheet2->Anal[0]->SetValue(128);
        QTest::qWait(50);
        save(form.TabSheet2->Anal[0], QStringLiteral("meter_") + file.section('.', 0, 0));
    }
    return 0;
}
