// The main window with the emulated Uno on COM1: "Hardware suchen" finds it,
// the I/O page shows its switches and potentiometers, the output switches
// light its LEDs, pulling the cable drops the window to the simulation, and
// an Uno that restarts as its port opens needs the pause at "Teste jetzt: ".
// With MOVRANT_SCREENSHOT_DIR set, the I/O page is saved there as a picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "avrboard/avr_board.h"
#include "hardware/boards/board_test_support.h"
#include "hardware/operations.h"
#include "support/main_window_fixture.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace {

namespace hw = movrant::hw;
using movrant::avrboard::AvrBoard;

int Expected8Bit(double volts) { return std::min(1023, static_cast<int>(std::floor(volts * 1024 / 5))) / 4; }

class WindowWithUno : public movrant::test::WindowWithBoardOnCom1<AvrBoard> {
protected:
    explicit WindowWithUno(double bootSeconds = 0) : bootSeconds_(bootSeconds) {}

    void SetUp() override {
        WindowWithBoardOnCom1::SetUp();
        hw::InstallHardwareUi(&ui);  // the test closes the "Teste jetzt: " box
        form->PageControl1->setCurrentWidget(form->TabSheet2);
    }
    std::unique_ptr<AvrBoard> MakeBoard() override {
        return std::make_unique<AvrBoard>(MOVRANT_UNO_FIRMWARE, bootSeconds_);
    }

    IoPage& io() { return *form->TabSheet2; }

    void SaveScreenshot(const char* name) {
        const char* dir = std::getenv("MOVRANT_SCREENSHOT_DIR");
        if (!dir) return;
        QDir().mkpath(QString::fromLocal8Bit(dir));
        form->resize(446, 494);
        EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(dir) + "/" + name));
    }

private:
    double bootSeconds_;
};

TEST_F(WindowWithUno, SearchFindsTheUnoAndTheIoPageReadsAndDrivesIt) {
    io().HardFind->click();
    EXPECT_EQ(form->StatusText(), "Hardware: CompuLab an Com 1.");
    EXPECT_EQ(ui.informed, std::vector<std::string>{"Teste jetzt: COM1:9600,N,8,1"});

    board->SetSwitches(0x53);
    board->SetVoltage(0, 3.0);
    board->SetVoltage(1, 1.2);
    form->Timer1Timer();
    EXPECT_EQ(io().Counterin->Value(), "83");
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(io().Lamps[bit]->LedOn(), ((0x53 >> bit) & 1) != 0) << bit;
    EXPECT_EQ(io().Anal[0]->Value(), Expected8Bit(3.0));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(io().Anal[i]->Value(), Expected8Bit(1.2)) << i;

    io().Switches[0]->SetStateOn(true);
    io().Switches[5]->SetStateOn(true);
    EXPECT_TRUE(board->WaitForOutputs(0x21, 2000)) << board->Outputs();
    form->Timer1Timer();
    SaveScreenshot("io_page_arduino_uno.png");
}

TEST_F(WindowWithUno, PullingTheCableDropsToTheSimulation) {
    io().HardFind->click();
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    board->SetVoltage(0, 2.0);
    form->Timer1Timer();
    ASSERT_EQ(io().Anal[0]->Value(), Expected8Bit(2.0));

    board.reset();  // the emulator ends, as when the USB cable is pulled
    form->Timer1Timer();
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    EXPECT_EQ(hw::CurrentComPort(), 0);
}

// A real Uno restarts when the search opens its port. The teacher who waits a
// moment before closing the "Teste jetzt: " box finds it; one who clicks OK
// at once does not.
class WindowWithRestartingUno : public WindowWithUno {
protected:
    WindowWithRestartingUno() : WindowWithUno(movrant::avrboard::kUnoBootSeconds) {}
};

TEST_F(WindowWithRestartingUno, FoundWhenTheBoxIsClosedAfterAMoment) {
    io().HardFind->click();
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");

    ui.whileInformed = [] { std::this_thread::sleep_for(std::chrono::seconds(2)); };
    io().HardFind->click();
    EXPECT_EQ(form->StatusText(), "Hardware: CompuLab an Com 1.");
}

}  // namespace
