/*
 * Ties the RUN tab's controls to the runner and the interpreter. The caption of ButtonRUN is the
 * run state: "&Start" means idle, anything else means running, and Runner::Step puts "&Start" back
 * when a program ends by itself. CheckBox2 and Slider1 pass their current values on through
 * SetMarkLines and SetStepDelay.
 */
#include "ui/program/run_controls.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <array>

#include "program/interpreter_state.h"
#include "ui/program/program_page.h"
#include "ui/program/runner.h"

namespace movrant {

std::int32_t StepDelayForPosition(int position) {
    // Positions outside 0..5 are clamped to the nearest end. For example, 7 gives the last entry
    // (500) and -1 gives the first (0, "Turbo").
    static constexpr std::array<std::int32_t, 6> kDelays = {0, 10, 20, 50, 100, 500};
    if (position < 0) position = 0;
    if (position >= static_cast<int>(kDelays.size())) position = static_cast<int>(kDelays.size()) - 1;
    return kDelays[static_cast<std::size_t>(position)];
}

RunControls::RunControls(ProgramPage& page, Runner& runner, QObject* parent)
    : QObject(parent), page_(page), runner_(runner) {
    connect(page.buttonRUN(), &QPushButton::clicked, this, &RunControls::ButtonRUNClick);
    connect(page.checkBox2(), &QCheckBox::toggled, this, &RunControls::CheckBox2Click);
    connect(page.slider1(), &QSlider::valueChanged, this, &RunControls::RxSlider1Change);
}

void RunControls::ButtonRUNClick() {
    QPushButton& button = *page_.buttonRUN();
    // Starting rewinds to run position 0 and keeps the list's pop-up menu from opening during the
    // run. It then selects only the first line, so the list shows where execution begins, and only
    // then lets the pacer ask for steps.
    if (button.text() == QStringLiteral("&Start")) {
        ResetRunPosition(0);
        page_.SetListMenuAutoPopup(false);
        button.setText(QStringLiteral("&Stop"));
        QListWidget& list = *page_.listBox1();
        list.clearSelection();
        // An empty program list leaves nothing selected.
        if (list.count() > 0) list.item(0)->setSelected(true);
        runner_.Resume();
    } else {
        // Stopping suspends the pacer before the menu is given back, so no further step follows
        // the click.
        runner_.Suspend();
        page_.SetListMenuAutoPopup(true);
        button.setText(QStringLiteral("&Start"));
    }
}

void RunControls::CheckBox2Click() { SetMarkLines(page_.checkBox2()->isChecked()); }

void RunControls::RxSlider1Change() { SetStepDelay(StepDelayForPosition(page_.slider1()->value())); }

}  // namespace movrant
