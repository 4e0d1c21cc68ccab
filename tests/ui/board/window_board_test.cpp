#include <gtest/gtest.h>

#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>

#include "boardsim/pty_board.h"
#include "hardware/boards/board_test_support.h"
#include "hardware/core/clock.h"
#include "hardware/operations.h"
#include "support/process_memory.h"
#include "support/window_with_compulab.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::Fault;

class WindowWithBoard : public movrant::test::WindowWithCompuLab {
protected:
    IoPage& io() { return *form->TabSheet2; }
};

TEST_F(WindowWithBoard, SearchFindsTheBoardAndTheIoPageReadsIt) {
    io().Switches[2]->SetStateOn(true);  // output 2 on while still in simulation
    io().HardFind->click();
    EXPECT_EQ(form->StatusText(), "Hardware: CompuLab an Com 1.");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    // The probe switched the board's outputs off; the switches' byte follows.
    EXPECT_TRUE(board->WaitForTail({81, 0, 81, 4}, 2000)) << ::testing::PrintToString(board->Received());

    board->ChangeIo([](movrant::boardsim::BoardIo& pins) {
        pins.inputs = 0xA5;
        pins.analog = {10, 20, 30, 40};
    });
    form->Timer1Timer();
    EXPECT_EQ(io().Counterin->Value(), "165");
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(io().Lamps[bit]->LedOn(), ((0xA5 >> bit) & 1) != 0) << bit;
    // The CompuLAB reads B, C and D all from its second input.
    const int expected[] = {10, 20, 20, 20};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(io().Anal[i]->Value(), expected[i]) << i;
}

TEST_F(WindowWithBoard, PullingTheCableDropsToTheSimulationAtTheNextTick) {
    io().HardFind->click();
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    board->ChangeIo([](movrant::boardsim::BoardIo& pins) { pins.analog = {100, 100, 0, 0}; });
    form->Timer1Timer();
    ASSERT_EQ(io().Anal[0]->Value(), 100);

    board->SetFault(Fault::HangUp);
    form->Timer1Timer();
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    EXPECT_EQ(hw::CurrentComPort(), 0);
    EXPECT_EQ(io().Anal[0]->Value(), 100);  // the failing tick moved no meter

    // From the following tick on the simulation answers.
    hw::ManualClock clock(0);  // all four waves start at their top
    hw::ScopedClock guard(clock);
    form->Timer1Timer();
    for (TDefAnal* meter : io().Anal) EXPECT_EQ(meter->Value(), 254);
    EXPECT_EQ(io().Counterin->Value(), "254");
}

// A board that streams bytes nobody asked for while the window waits in its
// event loop: the serial port reads whatever arrives, so an unbounded buffer
// grew by megabytes a second for as long as the board was in force.
TEST_F(WindowWithBoard, ABoardThatStreamsUnaskedDoesNotFillTheMemory) {
    io().HardFind->click();
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    board->ChangeIo([](movrant::boardsim::BoardIo& pins) { pins.analog = {120, 70, 0, 0}; });

    const long long before = movrant::test::ResidentBytes();
    board->SetFault(Fault::Chatter);
    QElapsedTimer flood;
    flood.start();
    while (flood.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const long long grown = movrant::test::ResidentBytes() - before;
    RecordProperty("grown_kb", static_cast<int>(grown / 1024));
    EXPECT_LT(grown, 16LL << 20) << grown / 1024 << " KB more after 3 s of streaming";

    // Once the stream stops, the next tick reads the board, not the backlog.
    board->SetFault(Fault::None);
    QTest::qWait(200);
    form->Timer1Timer();
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    EXPECT_EQ(io().Anal[0]->Value(), 120);
    EXPECT_EQ(io().Anal[1]->Value(), 70);
}

}  // namespace
