// The program page inside the real main window: closing the window while a
// program runs, files dropped onto the window, key presses anywhere in it.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "hardware/core/hardware_state.h"
#include "program/interpreter_state.h"
#include "ui/app/main_window.h"
#include "ui/program/program_control.h"
#include "ui/program/program_page.h"
#include "wait_until.h"

namespace movrant {
namespace {

class ProgramInMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        hw::ResetHardwareState();
        ResetInterpreterState();
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->PageControl1->setCurrentIndex(TForm1::kProgramPageIndex);
    }
    void TearDown() override {
        form.reset();
        ResetInterpreterState();
        hw::ResetHardwareState();
    }

    ProgramPage& Page() const { return *form->TabSheet6; }
    void SetLines(const QStringList& lines) const {
        Page().listBox1()->clear();
        Page().listBox1()->addItems(lines);
    }
    void Start() const { QTest::mouseClick(Page().buttonRUN(), Qt::LeftButton); }
    std::uint64_t StepsRun() const { return form->Program->runner().StepsRun(); }

    std::unique_ptr<TForm1> form;
};

TEST_F(ProgramInMainWindow, ClosingDuringAWaitEndsTheRunner) {
    SetLines({"PROGRAMM", " Warte 100 Sekunden", "ENDE."});
    Start();  // at the initial 500 ms pace, so the runner mostly sleeps
    ASSERT_TRUE(test::WaitUntil([] { return Interp().WaitLengthMs != 0; }, 5000));
    form->close();
    form.reset();  // returns only once the runner's thread has been joined
    const std::int32_t line = Interp().CurrentLine;
    QTest::qWait(30);
    EXPECT_EQ(Interp().CurrentLine, line);
}

TEST_F(ProgramInMainWindow, ClosingAtFullSpeedEndsTheRunner) {
    // Steps are requested back to back: the window goes away with one queued.
    SetLines({"PROGRAMM", " Wiederhole", " \tZahl + 1", " \tSchreibe Zahl", " Bis Tastendruck", "ENDE."});
    Page().slider1()->setValue(0);
    Start();
    ASSERT_TRUE(test::WaitUntil([&] { return StepsRun() > 200; }, 5000));
    form.reset();
    const std::int32_t line = Interp().CurrentLine;
    QTest::qWait(30);  // a step left in the queue would run here, on a destroyed page
    EXPECT_EQ(Interp().CurrentLine, line);
}

TEST_F(ProgramInMainWindow, FilesDroppedOnTheWindowAreLoaded) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString program = write("eins.mvr", "[Tuvo]\r\nPROGRAMM\r\n Uhr Start\r\nENDE.\r\n");
    const QString other = write("zwei.txt", "keine Programmdatei\r\n");

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(program), QUrl::fromLocalFile(other)});
    // The drag enters first: that makes the window the drop's target.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);

    QListWidget& list = *Page().listBox1();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), " Uhr Start");
    EXPECT_EQ(form->windowTitle(), "MovrantDefinition - " + program);
}

TEST_F(ProgramInMainWindow, AKeyPressedOnAnyControlCountsForTastendruck) {
    SetLines({"PROGRAMM", " Wiederhole", " Bis Tastendruck", "ENDE."});
    Page().slider1()->setValue(0);
    Start();
    ASSERT_TRUE(test::WaitUntil([&] { return StepsRun() > 20; }, 5000));
    QTest::keyClick(Page().listBox1(), Qt::Key_X);
    EXPECT_TRUE(test::WaitUntil([&] { return Page().buttonRUN()->text() == "&Start"; }, 5000));
}

}  // namespace
}  // namespace movrant
