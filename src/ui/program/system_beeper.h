#pragma once
// "SignalTon" in the window: the desktop's default beep.
#include <QApplication>

#include "program/beeper.h"

namespace movrant {

class SystemBeeper final : public Beeper {
public:
    void Beep() override { QApplication::beep(); }
};

}  // namespace movrant
