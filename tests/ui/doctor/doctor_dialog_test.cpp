/*
 * Tests the connection check dialog as a user opens it from the main window's status bar pop-up,
 * against emulated boards on pseudo-terminals. The fixture maps COM1 to COM3 to a CompuLAB, a
 * silent terminal and a SIOS, then shows the window. Each test triggers the menu entry, finds the
 * dialog among the window's children and waits on its report or `Done()`. The tests cover the
 * per-port report and summary, the window staying live during the check, copying and closing,
 * cancelling, and destroying the window mid-check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "boardsim/pty_board.h"
#include "doctor/scripted_pty.h"
#include "hardware/boards/board_test_support.h"
#include "hardware/operations.h"
#include "support/main_window_fixture.h"
#include "ui/app/connection_doctor_dialog.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/program/wait_until.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::Board;
using movrant::boardsim::PtyBoard;
using movrant::test::ScriptedPty;
using movrant::test::WaitUntil;

// The window with a CompuLAB on COM1 that the search has taken, a silent
// device on COM2 and a SIOS on COM3 that nobody has looked for yet.
class DoctorInTheWindow : public movrant::test::MainWindowTest {
protected:
    // The boards must exist before `MapPorts`, because their device paths are what it maps. The
    // window is shown last.
    void SetUp() override {
        MainWindowTest::SetUp();
        compulab = std::make_unique<PtyBoard>(Board::CompuLab);
        silent = std::make_unique<ScriptedPty>();
        sios = std::make_unique<PtyBoard>(Board::Sios);
        MapPorts({{1, compulab->DevicePath()}, {2, silent->DevicePath()}, {3, sios->DevicePath()}});
        ShowWindow();
    }
    // The window, together with any dialog it owns, is destroyed before the boards whose devices
    // it may still have open.
    void TearDown() override {
        form.reset();
        sios.reset();
        silent.reset();
        compulab.reset();
        MainWindowTest::TearDown();
    }

    // Chooses "Verbindung prüfen …" in the status bar's pop-up, as a user would.
    ConnectionDoctorDialog* OpenFromStatusBar() {
        // Emitting `aboutToShow` runs whatever fills the menu on opening, without showing the
        // pop-up.
        emit form->PopupMenu3->aboutToShow();
        const QList<QAction*> entries = form->PopupMenu3->actions();
        EXPECT_FALSE(entries.isEmpty());
        // A nullptr return makes the caller's ASSERT_NE stop the test, while the EXPECT here
        // records which step failed.
        if (entries.isEmpty()) return nullptr;
        const auto entry = std::find_if(entries.begin(), entries.end(), [](const QAction* action) {
            return action->text() == QStringLiteral("Verbindung pr\u00fcfen \u2026");
        });
        EXPECT_NE(entry, entries.end());
        if (entry == entries.end()) return nullptr;
        (*entry)->trigger();
        return form->findChild<ConnectionDoctorDialog*>();
    }

    std::unique_ptr<PtyBoard> compulab;
    std::unique_ptr<ScriptedPty> silent;
    std::unique_ptr<PtyBoard> sios;
};

TEST_F(DoctorInTheWindow, ReportsEveryPortWhileTheIoPageKeepsReadingTheBoard) {
    // The hardware search runs first, so the check must report COM1 as in use by this program
    // rather than probe it.
    form->TabSheet2->HardFind->click();
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    form->Timer1->start();
    // Received bytes are cleared after the timer starts, so the later count holds only what the
    // I/O page read during the check.
    compulab->ClearReceived();
    int ticks = 0;
    QTimer counter;
    // The 10 ms ticks count how far the event loop kept running while the check worked.
    QObject::connect(&counter, &QTimer::timeout, [&ticks] { ++ticks; });
    counter.start(10);

    ConnectionDoctorDialog* dialog = OpenFromStatusBar();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Running());
    EXPECT_TRUE(dialog->CancelButton->isEnabled());
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->Done(); }, 30000));

    const QString report = dialog->ReportText();
    // Each port's line reads "<device> (COMn): <finding>".
    EXPECT_TRUE(report.contains(QString::fromStdString(compulab->DevicePath()) + QStringLiteral(" (COM1): in Benutzung durch dieses Programm "
                                                                        "(Hardware: CompuLab an Com 1.).")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString(silent->DevicePath()) + QStringLiteral(" (COM2): keine Karte antwortet")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString(sios->DevicePath()) + QStringLiteral(" (COM3): Probe SIOS"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("SIOS erkannt. Hardware: SIOS an Com 3."))) << report.toStdString();
    // The two problems: the silent COM2, and the library the fixture names on purpose.
    EXPECT_EQ(dialog->Summary->text().toStdString(),
              "Ergebnis: Hardware: CompuLab an Com 1. (in Benutzung); Hardware: SIOS an Com 3. Daneben 2 Probleme.")
        << report.toStdString();
    EXPECT_TRUE(dialog->Report->toPlainText().contains(QStringLiteral("+ ")));
    // The doctor's UTF-8 texts reach the window unchanged, live and in the copy.
    EXPECT_TRUE(dialog->Report->toPlainText().contains(QStringLiteral("Kabel pr\u00fcfen"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Kabel pr\u00fcfen"))) << report.toStdString();
    EXPECT_EQ(dialog->Progress->value(), dialog->Progress->maximum());
    EXPECT_FALSE(dialog->CancelButton->isEnabled());

    // The window went on: its timers ticked and the I/O page read the CompuLAB
    // all along, which is still the board in force.
    // (A check on the window's thread would have let no tick through at all.)
    EXPECT_GT(ticks, 10);
    // More than 10 reads of the CompuLAB show the I/O page kept using the board throughout the
    // check.
    EXPECT_GT(compulab->Received().size(), 10u);
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    EXPECT_EQ(form->StatusText(), QStringLiteral("Hardware: CompuLab an Com 1."));

    dialog->CopyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
    // The QPointer becomes null once the dialog is deleted, so the test can wait on the deletion
    // without touching a freed object.
    const QPointer<ConnectionDoctorDialog> watched(dialog);
    dialog->CloseButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(WaitUntil([&watched] { return watched.isNull(); }, 2000)) << "a closed, finished dialog goes";
}

TEST_F(DoctorInTheWindow, CancelEndsTheCheckEarlyWithAPartialReport) {
    ConnectionDoctorDialog* dialog = OpenFromStatusBar();
    ASSERT_NE(dialog, nullptr);
    // Cancelling once the DL410 probe has begun means COM3 is never reached, which the last check
    // relies on.
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->Report->toPlainText().contains(QStringLiteral("Probe DL410")); }));
    dialog->CancelButton->click();
    EXPECT_FALSE(dialog->CancelButton->isEnabled());
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->Done(); }, 3000)) << "stops at the next step";
    EXPECT_TRUE(dialog->Summary->text().contains(QStringLiteral("abgebrochen"))) << dialog->Summary->text().toStdString();
    EXPECT_FALSE(dialog->ReportText().contains(QStringLiteral("(COM3)")));
}

TEST_F(DoctorInTheWindow, ClosingTheWindowDuringTheCheckEndsItCleanly) {
    ConnectionDoctorDialog* dialog = OpenFromStatusBar();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->Report->toPlainText().contains(QStringLiteral("Probe")); }));
    // The test passes if deleting the window and its dialog mid-check neither crashes nor hangs.
    form.reset();  // deletes the running dialog with it
    SUCCEED();
}

}  // namespace
