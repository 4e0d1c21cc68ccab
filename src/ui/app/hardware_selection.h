#pragma once
// The window's side of choosing the hardware: "Hardware &suchen" with the
// set-up of meters, charts and CountsPerVolt for the board found, "Hardware
// &ignorieren", and the status bar's pop-up of the USB devices present.
// Every outcome is reported through the status-bar text.
#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "hardware/board_range.h"
#include "hardware/device_kind.h"
#include "ui/app/qt_hardware_ui.h"

class QMenu;
class QWidget;
class TDefAnal;
class TDefDiagram;

class HardwareSelection : public QObject {
    Q_OBJECT
public:
    using StatusSetter = std::function<void(const QString&)>;

    // The pop-up entry of the humidity card; CompuLAB entries carry their
    // device number (0 to 100).
    static constexpr int kHygroCardEntry = -1;

    // Makes the computer's serial ports and the window's message boxes the
    // hardware layer's for the lifetime of this object. `dialogParent` owns
    // the boxes; `rxSwitch1Off` writes the switches' byte to the board.
    HardwareSelection(const std::array<TDefAnal*, 4>& meters, TDefDiagram* ytDiagram, TDefDiagram* xyDiagram,
                      double& countsPerVolt, StatusSetter setStatus, std::function<void()> rxSwitch1Off,
                      QWidget* dialogParent);
    ~HardwareSelection() override;

    void HardFindClick();
    void SearchAndApplyHardware();
    void NoHardClick();
    void PopupMenu3Popup(QMenu* menu);
    void MyPopupHandler(int entry);

    // What runs as the search (tests put a stand-in here); SearchHardware by default.
    void SetSearch(std::function<movrant::hw::DeviceKind()> search);

private:
    // The row to its meters, the charts and CountsPerVolt.
    void ApplySetup(const movrant::hw::BoardRange& range);

    std::array<TDefAnal*, 4> meters_;
    TDefDiagram* ytDiagram_;
    TDefDiagram* xyDiagram_;
    double& countsPerVolt_;
    StatusSetter setStatus_;
    std::function<void()> rxSwitch1Off_;
    std::function<movrant::hw::DeviceKind()> search_;
    QtHardwareUi ui_;
    bool searching_ = false;
};
