#pragma once
// The run controls of the "RUN" tab: ButtonRUN starts and stops the runner,
// CheckBox2 ("&Markiert") switches the marking of executed lines, Slider1 sets
// the pause between two steps.
#include <QObject>
#include <cstdint>

namespace movrant {

class ProgramPage;
class Runner;

// Pause between two steps for a position of Slider1: 0 (top, "Turbo") to 5.
std::int32_t StepDelayForPosition(int position);

class RunControls final : public QObject {
    Q_OBJECT
public:
    // Connects the page's controls; the page and the runner must outlive this.
    RunControls(ProgramPage& page, Runner& runner, QObject* parent = nullptr);

    void ButtonRUNClick();
    void CheckBox2Click();
    void RxSlider1Change();

private:
    ProgramPage& page_;
    Runner& runner_;
};

}  // namespace movrant
