// The X-Y recorder in the whole window against an emulated CompuLAB on a
// pseudo-terminal: its timer reads the board on any page, and a pulled cable
// drops the window to the simulation at its next tick.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "boardsim/pty_board.h"
#include "hardware/boards/board_test_support.h"
#include "hardware/operations.h"
#include "support/window_with_compulab.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/xy_control.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::Fault;

QString Decimal(QString text) { return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint()); }

class XyWindowWithBoard : public movrant::test::WindowWithCompuLab {
protected:
    void SetUp() override {
        WindowWithCompuLab::SetUp();
        form->xytimer->stop();  // its ticks too are driven by hand
        hw::InstallHardwareUi(&ui);
    }
};

TEST_F(XyWindowWithBoard, TimerReadsTheBoardOnAnyPageAndNoticesThePulledCable) {
    form->TabSheet2->HardFind->click();
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    // "Kopieren als Bild" from the X-Y chart pictures the whole window.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->Xy->Export->Picture().size(), form->size());
    form->PageControl1->setCurrentIndex(TForm1::kProgramPageIndex);  // the I/O page's polling stops
    ASSERT_FALSE(form->Timer1->isActive());

    board->ChangeIo([](movrant::boardsim::BoardIo& pins) { pins.analog = {51, 102, 0, 0}; });
    form->Xy->xytimerTimer();
    EXPECT_EQ(form->TabSheet4->LabelX->text(), Decimal("1.00"));
    EXPECT_EQ(form->TabSheet4->LabelY->text(), Decimal("2.00"));

    board->SetFault(Fault::HangUp);
    form->Xy->xytimerTimer();
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    EXPECT_EQ(form->TabSheet4->LabelX->text(), Decimal("1.00"));  // the failing tick showed nothing
}

}  // namespace
