#pragma once
// The hardware search's questions in the window: the Ctrl key as the keyboard
// holds it right now, Yes/No boxes and an information box, all modal.
#include <QPointer>
#include <QWidget>

#include "hardware/core/hardware_ui.h"

class QtHardwareUi final : public movrant::hw::HardwareUi {
public:
    explicit QtHardwareUi(QWidget* parent) : parent_(parent) {}

    bool ctrlDown() override;
    bool confirm(const std::string& title, const std::string& text) override;
    void inform(const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};
