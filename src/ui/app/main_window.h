#pragma once
// The one window of the program. It owns everything that lives as long as the
// program: the pages and their controls, the recorder buffers, the four
// sensor definitions and CountsPerVolt. Handlers keep the names the form binds.
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <memory>

#include "definitions/sensor_definition.h"
#include "recorders/recorder_buffers.h"

class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class AboutPage;
class DefinitionCommands;
class HardwareSelection;
class BitPage;
class IoPage;
namespace movrant {
class ProgramControl;
class ProgramPage;
}
class XyPage;
class YtPage;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Index of the "Ein-/Ausgänge" page, the only page on which Timer1 runs.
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

    // I/O panel.
    void Timer1Timer();
    void RxSwitch1Off();
    void NoHardClick();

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

    QTimer* Timer1 = nullptr;
    QTimer* yttimer = nullptr;
    QTimer* xytimer = nullptr;
    QTimer* ddtimer = nullptr;

    movrant::RecorderBuffers Buffers;
    movrant::InputDefinitionSet InputDefinitions{};
    double CountsPerVolt = 51.0;
    QString ProgramDialogFolder;  // initial folder of the program open and save dialogs
    DefinitionCommands* Definitions = nullptr;  // load and remove commands of the four inputs
    HardwareSelection* Selection = nullptr;     // search, drop to simulation, USB pop-up
    // The runner with its run controls, the program file commands, key states.
    std::unique_ptr<movrant::ProgramControl> Program;

signals:
    // Files dropped from the desktop, in the order the desktop gave them.
    void FilesDropped(const QStringList& paths);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildPages();
    void BuildStatusBar();
    void BuildTimers();
    void ConnectIoPanel();

    bool shown_ = false;
};
