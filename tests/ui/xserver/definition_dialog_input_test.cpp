// The definition dialog used as a person uses it, on a real X server: the
// path typed key by key while the name box's completion list follows, then
// Return. Nothing of the dialog may stay behind and take the next click.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "support/main_window_fixture.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/definitions/definition_commands.h"
#include "ui/xserver/xdotool.h"

namespace {

using movrant::test::ClickOn;
using movrant::test::Xdotool;

class DefinitionDialogInput : public movrant::test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Runs `whileOpen` once the dialog is up and has the keyboard; the
    // dialog is modal, so that happens inside its own event loop.
    void WhenDialogOpens(QFileDialog* dialog, std::function<void()> whileOpen) {
        auto* watch = new QTimer(form.get());
        watch->setInterval(50);
        QObject::connect(watch, &QTimer::timeout, watch, [watch, dialog, whileOpen] {
            if (QApplication::activeModalWidget() != dialog || !dialog->isActiveWindow()) return;
            watch->stop();
            watch->deleteLater();
            whileOpen();
            // Whatever went wrong above, the test must not hang in the dialog.
            if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000)) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
        watch->start();
    }
};

TEST_F(DefinitionDialogInput, ThePathTypedAndReturnLoadTheFileAndTheNextClickLands) {
    QFileDialog* dialog = form->Definitions->DefOpenDialog();
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(nameBox && nameBox->completer());
    QAbstractItemView* completions = nameBox->completer()->popup();

    bool listShownAtReturn = false;
    WhenDialogOpens(dialog, [&] {
        // A person's speed: the list of matching files comes and goes.
        if (!Xdotool({"type", "--delay", "120", QStringLiteral(MOVRANT_SOURCE_DIR "/examples/Luftfeuchte.def")}))
            return;
        listShownAtReturn = QTest::qWaitFor([&] { return completions->isVisible(); }, 3000);
        Xdotool({"key", "Return"});
    });
    ASSERT_TRUE(ClickOn(form->TabSheet2->Anal[0]));  // meter A: the dialog opens
    ASSERT_FALSE(dialog->isVisible());
    ASSERT_TRUE(listShownAtReturn) << "the completion list never showed, so the case was not reached";
    ASSERT_TRUE(form->TabSheet2->Anal[0]->IsDef()) << "the definition was not loaded";

    QTest::qWait(300);  // a person's pause before the next click
    EXPECT_FALSE(completions->isVisible()) << "the completion list stayed over the page";
    QTabBar* tabs = form->PageControl1->tabBar();
    ASSERT_TRUE(ClickOn(tabs, tabs->tabRect(2).center()));  // "TY-Schreiber"
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->PageControl1->currentIndex() == 2; }, 2000))
        << "the click on the tab was lost";
}

}  // namespace
