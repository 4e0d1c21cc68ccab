#pragma once
// The one window of the program. It owns everything that lives as long as the
// program: the pages and their controls, the recorder buffers, the four
// sensor definitions and the board set-up the recorders convert with.
// Handlers are named after the control and event they answer ("RxSwitch1Off",
// "NoHardClick").
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <memory>

#include "definitions/sensor_definition.h"
#include "recorders/board_readings.h"
#include "recorders/chart_value.h"
#include "ui/recorders/recorder_seams.h"

class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class AboutPage;
class DefinitionCommands;
class HardwareSelection;
class BitPage;
class IoControl;
class IoPage;
namespace movrant {
class ProgramControl;
class ProgramPage;
namespace ui {
class BitControl;
class BoardSetUp;
class WindowLiveView;
class ExperimentWindow;
class XyControl;
class YtControl;
}  // namespace ui
}  // namespace movrant
class XyPage;
class YtPage;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Index of the "Ein-/Ausgänge" page, the only page on which Timer1 runs
    // (but for the live view, which follows its readings on every page).
    static constexpr int kIoPageIndex = 1;
    static constexpr int kProgramPageIndex = 5;
    // The client area the pages are laid out for; also the smallest the window gets.
    static constexpr QSize kDesignedClientSize{438, 463};

    // Window handlers.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void PageControl1Change();
    void RxLabel2Click();

    // I/O panel: the handlers live in its controller; these forward to it.
    void Timer1Timer();
    void RxSwitch1Off();
    void NoHardClick();

    // The definitions of the inputs whose meters show one, as the recorders
    // convert with them now.
    movrant::rec::ShownDefinitions DefinitionsShown() const;

    // Shows `page` as program code does: without the user's page-change handler.
    void ShowPageFromCode(int page);

    void SetStatusText(const QString& text);
    QString StatusText() const;

    QTabWidget* PageControl1 = nullptr;
    AboutPage* TabSheet1 = nullptr;
    IoPage* TabSheet2 = nullptr;
    YtPage* TabSheet3 = nullptr;
    XyPage* TabSheet4 = nullptr;
    BitPage* TabSheet5 = nullptr;
    movrant::ProgramPage* TabSheet6 = nullptr;
    QLabel* StatusBar1Text = nullptr;
    QMenu* PopupMenu3 = nullptr;

    // The page controllers: each owns its page's logic and timer.
    IoControl* Io = nullptr;
    movrant::ui::YtControl* Yt = nullptr;
    movrant::ui::BitControl* Bit = nullptr;
    movrant::ui::XyControl* Xy = nullptr;

    QTimer* Timer1 = nullptr;   // Io's
    QTimer* yttimer = nullptr;  // Yt's
    QTimer* xytimer = nullptr;  // Xy's; it runs from start to end
    QTimer* ddtimer = nullptr;  // Bit's

    movrant::InputDefinitionSet InputDefinitions{};
    // The row of the board range table the last search applied: the
    // recorders' counts per volt and chart ranges.
    movrant::ui::BoardSetUp* BoardSetUp = nullptr;
    QString ProgramDialogFolder;  // initial folder of the program open and save dialogs
    DefinitionCommands* Definitions = nullptr;  // load and remove commands of the four inputs
    HardwareSelection* Selection = nullptr;     // search, drop to simulation, USB pop-up
    // The runner with its run controls, the program file commands, key states.
    std::unique_ptr<movrant::ProgramControl> Program;
    // "Live-Ansicht für die Klasse …": off at every start.
    movrant::ui::WindowLiveView* LiveView = nullptr;
    // The "Versuch" menu, the recorder pages' runs and their overlays.
    movrant::ui::ExperimentWindow* Experiment = nullptr;

signals:
    // Files dropped from the desktop, in the order the desktop gave them.
    void FilesDropped(const QStringList& paths);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void BuildStatusBar();
    void BuildControllers();
    void BuildExperiment();  // window_experiment.cpp

    movrant::rec::BoardReadings readings_;  // the recorders' board
    movrant::rec::LayerClock recorderClock_;  // their sweep clocks' counter
    bool shown_ = false;
};
