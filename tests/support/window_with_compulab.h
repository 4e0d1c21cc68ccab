#pragma once
// The main window with an emulated CompuLAB on a pseudo-terminal as COM1.
#include <memory>

#include "boardsim/pty_board.h"
#include "support/main_window_fixture.h"

namespace movrant::test {

class WindowWithCompuLab : public WindowWithBoardOnCom1<boardsim::PtyBoard> {
protected:
    std::unique_ptr<boardsim::PtyBoard> MakeBoard() override {
        return std::make_unique<boardsim::PtyBoard>(boardsim::Board::CompuLab);
    }
};

}  // namespace movrant::test
