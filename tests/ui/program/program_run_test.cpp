// Running a program in the window: "&Start" and "&Stop", a run that ends by
// itself, marking, speed, output, faults and the key presses "Tastendruck" sees.
#include <QAction>
#include <QMenu>
#include <QThread>

#include "program_window_fixture.h"
#include "ui/program/run_controls.h"
#include "ui/program/run_page.h"

namespace movrant {
namespace {

// Adds one to Zahl until a key is pressed, so it never ends on its own. Tests that need a run
// still in progress use it.
const QStringList kEndlessLoop = {"PROGRAMM", " Wiederhole", " \tZahl + 1", " Bis Tastendruck", "ENDE."};

TEST_F(ProgramWindowTest, StartRunsAndStopHalts) {
    SetLines(kEndlessLoop);
    StartAtTurbo();
    EXPECT_EQ(RunButton().text(), "&Stop");
    EXPECT_FALSE(page->ListMenuAutoPopup()) << "the list's menu must not pop up during a run";
    // RunSteps also returns true when the run has ended by itself, so whether the runner is still
    // going is checked separately.
    ASSERT_TRUE(RunSteps(50));
    EXPECT_FALSE(runner().Suspended());

    QTest::mouseClick(&RunButton(), Qt::LeftButton);
    EXPECT_EQ(RunButton().text(), "&Start");
    EXPECT_TRUE(page->ListMenuAutoPopup());
    EXPECT_TRUE(runner().Suspended());
    // Comparing the step count before and after a 50 ms wait shows that "&Stop" halts the runner
    // itself, not only the button text.
    const std::uint64_t stoppedAt = runner().StepsRun();
    QTest::qWait(50);
    EXPECT_EQ(runner().StepsRun(), stoppedAt) << "a step ran after \"&Stop\"";
    // Stopping leaves the program text as it was.
    EXPECT_EQ(Lines(), kEndlessLoop);
}

TEST_F(ProgramWindowTest, StartBeginsAtTheTopWithOnlyTheFirstLineSelected) {
    SetLines(kEndlessLoop);
    page->slider1()->setValue(5);  // slow: the first step is far off
    // A current and marked line left over from an earlier run: "&Start" must reset both to the top
    // rather than resume at row 3.
    Interp().CurrentLine = 3;
    Interp().MarkedLine = 3;
    QTest::mouseClick(&RunButton(), Qt::LeftButton);
    EXPECT_EQ(Interp().CurrentLine, 0);
    EXPECT_EQ(SelectedRows(), QList<int>{0});
}

TEST_F(ProgramWindowTest, EndeEndsTheRunAndResetsTheControls) {
    // The line after "ENDE." would write NIE if the run went past it.
    SetLines({"PROGRAMM", " Schreibe Hallo", "ENDE.", " Schreibe nie"});
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(MemoLines(), QStringList{"HALLO"});
    EXPECT_EQ(RunButton().text(), "&Start");
    EXPECT_TRUE(page->ListMenuAutoPopup());
    EXPECT_EQ(Interp().CurrentLine, 0);
    EXPECT_EQ(Interp().MarkedLine, 0);
    EXPECT_EQ(SelectedRows(), QList<int>{2}) << "the last executed line stays marked";

    // The next "&Start" runs the program again from its first line.
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    // The output of the first run stays, because "&Start" does not clear the window.
    EXPECT_EQ(MemoLines(), (QStringList{"HALLO", "HALLO"}));
}

TEST_F(ProgramWindowTest, AProgramWithoutEndeEndsAfterItsLastLine) {
    // There is no "ENDE.": running past the last line ends the run without a fault message.
    SetLines({"PROGRAMM", " Zahl = 7", " Schreibe Zahl"});
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(MemoLines(), QStringList{"7"});
    EXPECT_EQ(RunButton().text(), "&Start");
}

TEST_F(ProgramWindowTest, NeuesBlattClearsTheOutputWindow) {
    // Only what is written after "Neues Blatt" remains, and "SignalTon" adds no text.
    SetLines({"PROGRAMM", " Schreibe vorher", " Neues Blatt", " Schreibe nachher", " SignalTon", "ENDE."});
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(MemoLines(), QStringList{"NACHHER"});
}

TEST_F(ProgramWindowTest, TheOutputWindowKeepsTheNewestLinesOfALongRun) {
    SetLines({"PROGRAMM", " Wiederhole", " \tSchreibe Durchläufe", " Bis Durchläufe = 10005", "ENDE."});
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    const QStringList lines = MemoLines();
    // With one line per pass, the kept lines are the newest kMemoLineLimit of them, ending at
    // 10005; the oldest lines are dropped from the front.
    ASSERT_EQ(lines.size(), kMemoLineLimit);
    EXPECT_EQ(lines.front(), "6");
    EXPECT_EQ(lines.back(), "10005");
}

TEST_F(ProgramWindowTest, ABrokenBlockEndsTheRunWithAMessageInTheOutputWindow) {
    // "Bis" with no open "Wiederhole" is a fault at run time. The message counts lines from 1 (row
    // 2 of the list is "Zeile 3") and quotes the line, and "Schreibe nie" never runs.
    SetLines({"PROGRAMM", " Zahl = 1", " Bis Tastendruck", " Schreibe nie", "ENDE."});
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(MemoLines(), QStringList{QStringLiteral(
                               "Programm abgebrochen in Zeile 3 (\u201EBis Tastendruck\u201C): \u201EBis\u201C ohne "
                               "offenes \u201EWiederhole\u201C.")});
    EXPECT_EQ(RunButton().text(), "&Start");
}

TEST_F(ProgramWindowTest, StepsRunOnTheUserInterfaceThread) {
    // "Schreibe" appends to a widget: a step off the UI thread would touch it
    // from the pacing thread. QPlainTextEdit tells by its document's thread.
    SetLines({"PROGRAMM", " Schreibe A-Eingang", "ENDE."});
    // With a direct connection the lambda runs on whichever thread emits textChanged, so
    // stepThread records the thread of the step that wrote.
    QThread* stepThread = nullptr;
    QObject::connect(page->memo1(), &QPlainTextEdit::textChanged, page->memo1(),
                     [&] { stepThread = QThread::currentThread(); }, Qt::DirectConnection);
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(stepThread, QThread::currentThread());
}

TEST_F(ProgramWindowTest, MarkedFollowsTheExecutedLineAndCanBeSwitchedOff) {
    SetLines({"PROGRAMM", " Zahl = 1", " Zahl = 2", " Zahl = 3", "ENDE."});
    // Unchecking checkBox2 switches MarkLines off at once, before any run.
    page->checkBox2()->setChecked(false);
    EXPECT_FALSE(Interp().MarkLines);
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(SelectedRows(), QList<int>{0}) << "unmarked runs leave the selection as the start set it";

    page->checkBox2()->setChecked(true);
    EXPECT_TRUE(Interp().MarkLines);
    StartAtTurbo();
    ASSERT_TRUE(WaitForRunEnd());
    // With marking on, the selection ends on row 4, the "ENDE." line, which is the last one
    // executed.
    EXPECT_EQ(SelectedRows(), QList<int>{4});
}

TEST_F(ProgramWindowTest, TheTrackBarSetsTheStepDelay) {
    // Delays in ms for slider positions 0 to 5. Position 0 is the full speed that StartAtTurbo
    // uses.
    const std::int32_t expected[] = {0, 10, 20, 50, 100, 500};
    for (int position = 5; position >= 0; --position) {
        page->slider1()->setValue(position);
        EXPECT_EQ(Interp().StepDelayMs.load(), expected[position]) << "position " << position;
        EXPECT_EQ(StepDelayForPosition(position), expected[position]);
    }
}

TEST_F(ProgramWindowTest, AKeyPressedDuringTheRunEndsTastendruck) {
    SetLines(kEndlessLoop);
    StartAtTurbo();
    ASSERT_TRUE(RunSteps(20));
    ASSERT_FALSE(runner().Suspended());
    // The key goes to the window as a whole; the run then has to end by itself, which shows that
    // Tastendruck became true.
    QTest::keyClick(&window, Qt::Key_Space);
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(RunButton().text(), "&Start");
}

TEST_F(ProgramWindowTest, KeysFromBeforeTheStartAndShiftDoNotCount) {
    SetLines(kEndlessLoop);
    // Up to a hundred keys pressed before the start are used up by it.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) QTest::keyClick(&window, static_cast<Qt::Key>(key));
    // 26 letters and 10 digits make 36 keys, within the hundred that the start uses up.
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key) QTest::keyClick(&window, static_cast<Qt::Key>(key));
    StartAtTurbo();
    ASSERT_TRUE(RunSteps(30));
    // Shift and CapsLock are passed over by Tastendruck, so the loop must keep going through the
    // next 30 steps.
    QTest::keyClick(&window, Qt::Key_Shift);
    QTest::keyClick(&window, Qt::Key_CapsLock);
    ASSERT_TRUE(RunSteps(30));
    EXPECT_FALSE(runner().Suspended()) << "a key from before the start, or shift, ended the loop";
}

TEST_F(ProgramWindowTest, AFileDroppedDuringARunReplacesTheProgramAndRunsItFromTheTop) {
    SetLines(kEndlessLoop);
    const QString next = WriteProgram("next.mvr", {"PROGRAMM", " Schreibe neu", "ENDE."});
    StartAtTurbo();
    ASSERT_TRUE(RunSteps(20));
    // The dropped program replaces the endless loop and starts from its top, so its own "ENDE."
    // ends the run.
    control->commands().DropFiles({next});
    ASSERT_TRUE(WaitForRunEnd());
    // Only NEU appears, because the replaced loop never wrote anything.
    EXPECT_EQ(MemoLines(), QStringList{"NEU"});
}

TEST_F(ProgramWindowTest, TheListMenuDoesNotPopUpDuringARun) {
    SetLines(kEndlessLoop);
    StartAtTurbo();
    // A right click on row 1, sent straight to the list's viewport as a context menu event.
    const QPoint at = List().visualItemRect(List().item(1)).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, List().viewport()->mapToGlobal(at));
    QApplication::sendEvent(List().viewport(), &rightClick);
    EXPECT_FALSE(page->popupMenu1()->isVisible());
    QTest::mouseClick(&RunButton(), Qt::LeftButton);  // "&Stop"

    QApplication::sendEvent(List().viewport(), &rightClick);
    // After "&Stop" the same event must open the menu; the test waits up to 2 s for it to show.
    EXPECT_TRUE(test::WaitUntil([&] { return page->popupMenu1()->isVisible(); }, 2000));
    // Closes the menu so that it does not stay open past the test.
    page->popupMenu1()->close();
}

}  // namespace
}  // namespace movrant
