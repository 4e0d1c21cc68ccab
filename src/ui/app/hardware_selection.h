#pragma once
// The window's side of choosing the hardware: "Hardware &suchen" with the
// set-up of the meters and the recorders for the board found, "Hardware
// &ignorieren", and the status bar's pop-up of the USB devices present.
// Every outcome is reported through the status-bar text.
#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "hardware/boards/board_range.h"
#include "hardware/core/device_kind.h"

class QMenu;
class QWidget;
class TDefAnal;

namespace movrant::ui {
class BoardSetUp;
}

class HardwareSelection : public QObject {
    Q_OBJECT
public:
    using StatusSetter = std::function<void(const QString&)>;

    // The pop-up entry of the humidity card; CompuLAB entries carry their
    // device number (0 to 100).
    static constexpr int kHygroCardEntry = -1;

    // Works with whatever serial ports and questions main() installed in the
    // hardware layer. `parent` owns this object; `rxSwitch1Off` writes the
    // switches' byte to the board; `recorders` takes each board set-up to
    // the recorders and must outlive this.
    HardwareSelection(const std::array<TDefAnal*, 4>& meters, movrant::ui::BoardSetUp& recorders,
                      StatusSetter setStatus, std::function<void()> rxSwitch1Off, QWidget* parent);

    void HardFindClick();
    void SearchAndApplyHardware();
    void NoHardClick();
    void PopupMenu3Popup(QMenu* menu);
    void MyPopupHandler(int entry);

    // What runs as the search (tests put a stand-in here); SearchHardware by default.
    void SetSearch(std::function<movrant::hw::DeviceKind()> search);

private:
    // The row to its meters, then to the recorders: their charts and the
    // counts per volt they convert with.
    void ApplySetup(const movrant::hw::BoardRange& range);

    std::array<TDefAnal*, 4> meters_;
    movrant::ui::BoardSetUp& recorders_;
    StatusSetter setStatus_;
    std::function<void()> rxSwitch1Off_;
    std::function<movrant::hw::DeviceKind()> search_;
    bool searching_ = false;
};
