/*
 * Creates a fresh main form for each test, with the global hardware state reset before and after,
 * and checks what a user meets first. The checks cover the six tab pages and their order, the
 * defaults of each recorder page, and the object names and tags given to the I/O page's controls.
 * They also cover the polling timer, which runs only while the I/O page is the current tab. Files
 * dropped on the window arrive through one FilesDropped signal that lists their paths in order.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "hardware/core/hardware_state.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

class MainWindow : public ::testing::Test {
protected:
    // The state is reset before the form is built, so the form starts from default hardware state
    // whatever an earlier test left behind; waiting for exposure makes sure show-time setup has
    // run before any check.
    void SetUp() override {
        movrant::hw::ResetHardwareState();
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The form is destroyed first, and the state is reset after it, so nothing the form did
    // remains for the next test.
    void TearDown() override {
        form.reset();
        movrant::hw::ResetHardwareState();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, StartsOnTheIoPageWithSixPages) {
    EXPECT_EQ(form->windowTitle(), "MovrantDefinition");
    const QStringList expected = {"Movrant", "Ein-/Ausgänge", "TY-Schreiber", "XY-Schreiber", "Bit-Schreiber",
                                  "Programm"};
    ASSERT_EQ(form->PageControl1->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(form->PageControl1->tabText(i), expected[i]);
    // The I/O page is current at start, so the 10 ms polling timer is already running.
    EXPECT_EQ(form->PageControl1->currentIndex(), TForm1::kIoPageIndex);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 10);
    EXPECT_TRUE(form->StatusText().isEmpty());
}

TEST_F(MainWindow, CreationAndShowDefaults) {
    EXPECT_EQ(form->TabSheet3->Timeyt->currentText(), " 10 Sekunden");
    EXPECT_EQ(form->TabSheet3->Timeyt->count(), 23);
    EXPECT_EQ(form->TabSheet5->timedd->currentText(), " 10 Sekunden");
    EXPECT_EQ(form->TabSheet4->xytime->currentText(), "Schnell");
    EXPECT_EQ(form->TabSheet4->ComboBoxXYY->currentIndex(), 1);
    EXPECT_EQ(form->TabSheet4->xybar->maximum(), 8192);
    EXPECT_EQ(form->TabSheet4->xybar->value(), 8192);
    EXPECT_EQ(form->Yt->Recorder().Count(), 0u);
    EXPECT_EQ(form->Bit->Recorder().Count(), 0u);
    EXPECT_EQ(form->Xy->Recorder().Count(), 0);
    // Of the three recorder timers only the X-Y one runs after creation; the Y-t and bit recorders
    // stay idle and empty until started.
    EXPECT_TRUE(form->xytimer->isActive());
    EXPECT_FALSE(form->yttimer->isActive());
    EXPECT_FALSE(form->ddtimer->isActive());
    EXPECT_TRUE(form->acceptDrops());

    // The program list is found by its form name; it starts with a two-line program whose last
    // line is selected.
    auto* list = form->findChild<QListWidget*>("ListBox1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "PROGRAMM");
    EXPECT_EQ(list->item(1)->text(), "ENDE.");
    EXPECT_TRUE(list->item(1)->isSelected());
}

TEST_F(MainWindow, PollingRunsOnlyOnTheIoPage) {
    // Changing tabs through the tab widget starts Timer1 on the I/O page and stops it on every
    // other page.
    for (int page = 0; page < form->PageControl1->count(); ++page) {
        form->PageControl1->setCurrentIndex(page);
        EXPECT_EQ(form->Timer1->isActive(), page == TForm1::kIoPageIndex) << page;
    }
    form->PageControl1->setCurrentIndex(TForm1::kIoPageIndex);
    EXPECT_TRUE(form->Timer1->isActive());
    // A page chosen by the program itself leaves the timer as it is.
    form->ShowPageFromCode(TForm1::kProgramPageIndex);
    EXPECT_EQ(form->PageControl1->currentIndex(), TForm1::kProgramPageIndex);
    EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(MainWindow, ControlsCarryTheirFormNamesCaptionsAndTags) {
    const char* meterCaptions[] = {"A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang"};
    // Meters are named Anal1..Anal4, and their Tag is the same number 1..4.
    for (int i = 0; i < 4; ++i) {
        TDefAnal* meter = form->TabSheet2->Anal[static_cast<size_t>(i)];
        EXPECT_EQ(meter->objectName(), QString("Anal%1").arg(i + 1));
        EXPECT_EQ(meter->size(), QSize(197, 129));
        EXPECT_EQ(meter->Caption(), QString::fromUtf8(meterCaptions[i]));
        EXPECT_EQ(meter->Tag(), i + 1);
    }
    // The tooltips are compared letter for letter with the stored texts; the third meter has none.
    EXPECT_EQ(form->TabSheet2->Anal[0]->toolTip(), "Klick für Definitionsdatei laden");
    EXPECT_EQ(form->TabSheet2->Anal[1]->toolTip(), "Klick für Definitiosdatei laden");
    EXPECT_TRUE(form->TabSheet2->Anal[2]->toolTip().isEmpty());
    for (int bit = 0; bit < 8; ++bit) {
        auto* sw = form->findChild<QWidget*>(QString("RxSwitch%1").arg(bit + 1));
        ASSERT_NE(sw, nullptr) << bit;
    }
    EXPECT_NE(form->findChild<QWidget*>("Counterin"), nullptr);
    EXPECT_NE(form->findChild<QWidget*>("Counterout"), nullptr);
    EXPECT_NE(form->findChild<QWidget*>("NoHard"), nullptr);
    EXPECT_NE(form->findChild<QWidget*>("HardFind"), nullptr);
    EXPECT_EQ(form->TabSheet3->ytchannel->count(), 7);
    EXPECT_EQ(form->TabSheet5->ddcolorsel->itemText(1), "Stift");
    EXPECT_EQ(form->TabSheet3->ytstart->value(), 1);
}

TEST_F(MainWindow, DroppedFilesArriveInOrder) {
    // Two files that are not programs: the program commands refuse them
    // silently, so only the order of arrival is seen here.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a.txt");
    const QString b = dir.filePath("b.txt");
    for (const QString& path : {a, b}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Programm\r\n");
    }
    QSignalSpy spy(form.get(), &TForm1::FilesDropped);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    // The enter event is checked on its own because in a real drag Qt only delivers the drop after
    // the enter was accepted.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    // Both files arrive in one signal, with their paths in the order of the URLs.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), QStringList({a, b}));
}

}  // namespace
