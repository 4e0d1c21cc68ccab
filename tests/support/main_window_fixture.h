#pragma once
// The whole main window in a test, over the ports the test has mapped. The
// window always goes before the boards it talks to and before the hardware
// state is reset.
#include <memory>

#include "hardware/boards/board_test_support.h"
#include "ui/app/main_window.h"

namespace movrant::test {

class MainWindowTest : public HardwareTest {
protected:
    // The window shown, its questions and messages answered by the test's `ui`.
    void ShowWindow() {
        form = std::make_unique<TForm1>();
        hw::InstallHardwareUi(&ui);
        form->show();
    }

    void TearDown() override {
        form.reset();
        HardwareTest::TearDown();
    }

    std::unique_ptr<TForm1> form;
};

// One emulated board mapped as COM1 and the window over it, its I/O timer
// stopped so that the test drives the ticks by hand.
template <typename EmulatedBoard>
class WindowWithBoardOnCom1 : public MainWindowTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        board = MakeBoard();
        MapPorts({{1, board->DevicePath()}});
        form = std::make_unique<TForm1>();
        form->Timer1->stop();
    }
    void TearDown() override {
        form.reset();
        board.reset();
        MainWindowTest::TearDown();
    }

    virtual std::unique_ptr<EmulatedBoard> MakeBoard() = 0;

    std::unique_ptr<EmulatedBoard> board;
};

}  // namespace movrant::test
