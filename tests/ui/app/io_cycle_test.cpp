// The I/O page's tick and switch handler against a CompuLAB on a scripted
// serial line: the bytes on the wire are the record of the hardware calls.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "hardware/boards/board_range.h"
#include "hardware/core/clock.h"
#include "hardware/core/device_kind.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"
#include "support/recording_serial_port.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/recorders/board_set_up.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace {

using Bytes = std::vector<int>;
namespace hw = movrant::hw;

class IoCycle : public ::testing::Test {
protected:
    void SetUp() override {
        hw::ResetHardwareState();
        form = std::make_unique<TForm1>();
        form->Timer1->stop();  // ticks are driven by hand here
    }
    void TearDown() override {
        form.reset();
        hw::ResetHardwareState();
    }

    void AttachCompuLab(std::vector<int> replies) {
        line = std::make_shared<movrant::test::RecordedLine>();
        line->replies.assign(replies.begin(), replies.end());
        hw::Hw().ComHandle = std::make_unique<movrant::test::RecordingSerialPort>(line);
        hw::Hw().ComPortNumber = 1;
        hw::Hw().DeviceKind = hw::kCompuLab;
    }

    IoPage& io() { return *form->TabSheet2; }

    hw::ManualClock clock{0, 1};
    hw::ScopedClock guard{clock};
    std::unique_ptr<TForm1> form;
    std::shared_ptr<movrant::test::RecordedLine> line;
};

TEST_F(IoCycle, TickAlignsSwitchesAsARunOfBytesEndingInTheFullValue) {
    AttachCompuLab({37, 10, 20, 30, 40});
    hw::Hw().LastOutputs = 5;  // as a control program would have left it
    form->Timer1Timer();
    // 81 is the CompuLAB's output command: first bit 0 alone, then 0 and 2.
    // Then the inputs (211), input A (60) and B, C, D (58 each).
    EXPECT_EQ(line->Written(), (Bytes{81, 1, 81, 5, 211, 60, 58, 58, 58}));
    EXPECT_EQ(io().Counterout->Value(), "5");
    EXPECT_TRUE(io().Switches[0]->StateOn());
    EXPECT_FALSE(io().Switches[1]->StateOn());
    EXPECT_TRUE(io().Switches[2]->StateOn());

    EXPECT_EQ(io().Counterin->Value(), "37");
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(io().Lamps[bit]->LedOn(), ((37 >> bit) & 1) != 0) << bit;
    const int expected[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(io().Anal[i]->Value(), expected[i]);
    EXPECT_TRUE(form->StatusText().isEmpty());
}

TEST_F(IoCycle, FailingAnalogueReadEndsTheTickBeforeAnyMeterMoves) {
    AttachCompuLab({37, 10});  // input B does not answer
    form->Timer1Timer();
    EXPECT_EQ(line->Written(), (Bytes{211, 60, 58}));  // C and D are never asked
    EXPECT_EQ(io().Counterin->Value(), "37");          // the lamps had already been set
    for (TDefAnal* meter : io().Anal) EXPECT_EQ(meter->Value(), 0);
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    EXPECT_EQ(hw::CurrentComPort(), 0);

    // The next tick reads the simulation: the panel keeps moving.
    clock.Set(20000);
    form->Timer1Timer();
    EXPECT_EQ(io().Anal[0]->Value(), 0);
    EXPECT_EQ(io().Counterin->Value(), "0");
    clock.Set(40000);
    form->Timer1Timer();
    EXPECT_EQ(io().Anal[0]->Value(), 254);
}

TEST_F(IoCycle, FailingInputReadKeepsLampsAndCounter) {
    AttachCompuLab({});
    form->Timer1Timer();
    EXPECT_EQ(line->Written(), (Bytes{211}));
    EXPECT_EQ(io().Counterin->Value(), "0");
    for (TAMAdvLed* lamp : io().Lamps) EXPECT_FALSE(lamp->LedOn());
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
}

TEST_F(IoCycle, ToggleWritesTheWholeByteAtOnce) {
    AttachCompuLab({});
    io().Switches[3]->SetStateOn(true);  // "&3"
    EXPECT_EQ(line->Written(), (Bytes{81, 8}));
    EXPECT_EQ(io().Counterout->Value(), "8");
    EXPECT_EQ(hw::LastOutputs(), 8);
    io().Switches[7]->SetStateOn(true);
    EXPECT_EQ(line->Written(), (Bytes{81, 8, 81, 136}));
    io().Switches[3]->SetStateOn(false);
    EXPECT_EQ(hw::LastOutputs(), 128);
    EXPECT_EQ(io().Counterout->Value(), "128");
}

TEST_F(IoCycle, SimulationDrivesLampsCounterAndMeters) {
    clock.Set(5000);
    form->Timer1Timer();
    EXPECT_EQ(io().Counterin->Value(), "217");
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(io().Lamps[bit]->LedOn(), ((217 >> bit) & 1) != 0) << bit;
    const int expected[] = {217, 214, 211, 208};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(io().Anal[i]->Value(), expected[i]);
    // Outputs in simulation are remembered, so the switches still work.
    io().Switches[0]->SetStateOn(true);
    EXPECT_EQ(hw::LastOutputs(), 1);
}

TEST_F(IoCycle, NoHardDropsToSimulationAndKeepsScales) {
    AttachCompuLab({});
    io().Anal[0]->SetScale("0;0,5;1;1,5;2;2,5");
    form->BoardSetUp->Apply(hw::BoardRangeFor(hw::kDl410));
    io().NoHard->click();
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    EXPECT_EQ(hw::Hw().ComHandle, nullptr);
    EXPECT_EQ(io().Anal[0]->Scale(), "0;0,5;1;1,5;2;2,5");
    EXPECT_EQ(form->BoardSetUp->Range().countsPerVolt, 102.0);
}

TEST_F(IoCycle, TimerPollsWhileThePageIsShown) {
    form->show();
    form->Timer1->start();
    clock.SetAutoStep(0);
    clock.Set(20000);  // input A at 0
    QTest::qWait(50);
    EXPECT_EQ(io().Anal[0]->Value(), 0);
    clock.Set(40000);
    QTRY_COMPARE(io().Anal[0]->Value(), 254);
}

}  // namespace
