#pragma once
// The "RUN" tab: run controls on a side panel and the program's output window.
// Only laid out here; starting, stopping and pacing a run are wired elsewhere.
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace movrant {

struct RunPage {
    QWidget* page = nullptr;  // TabSheet19
    QPlainTextEdit* memo = nullptr;  // Memo1
    QPushButton* runButton = nullptr;  // ButtonRUN
    QCheckBox* markLines = nullptr;  // CheckBox2
    QSlider* speed = nullptr;  // Slider1
};

// Lines the output window keeps; older ones drop off the top.
inline constexpr int kMemoLineLimit = 10000;

RunPage BuildRunPage();

}  // namespace movrant
