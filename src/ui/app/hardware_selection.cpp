/*
 * Carries out the window's hardware choices. A search sets the standard board range on the meters
 * and recorders, then blocks under a wait cursor while search_ runs. It applies the found kind's
 * range if that range differs and reports the result in the status bar. The USB pop-up lists the
 * devices present. Picking an entry falls back from that device to the humidity card, then to
 * simulation. searching_ keeps a second search out while the running one's boxes let clicks
 * through.
 */
#include "ui/app/hardware_selection.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>

#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/operations.h"
#include "hardware/usb/usb_boards.h"
#include "ui/definitions/def_anal.h"
#include "ui/qt_text.h"
#include "ui/recorders/board_set_up.h"

namespace hw = movrant::hw;

namespace {

// Device numbers 0 to 100 inclusive are probed, 101 checks each time the pop-up opens.
constexpr int kLastListedUsbDevice = 100;

}  // namespace

HardwareSelection::HardwareSelection(const std::array<TDefAnal*, 4>& meters, movrant::ui::BoardSetUp& recorders,
                                     StatusSetter setStatus, std::function<void()> rxSwitch1Off, QWidget* parent)
    : QObject(parent),
      meters_(meters),
      recorders_(recorders),
      setStatus_(std::move(setStatus)),
      rxSwitch1Off_(std::move(rxSwitch1Off)),
      search_(hw::SearchHardware) {}

void HardwareSelection::SetSearch(std::function<hw::DeviceKind()> search) { search_ = std::move(search); }

void HardwareSelection::HardFindClick() {
    // A box of the running search lets the window take clicks: one search at a time.
    if (searching_) return;
    setStatus_(QStringLiteral("Hardware wird gesucht. Das kann mehrere Minuten dauern ..."));
    // Shown before the search blocks the window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SearchAndApplyHardware();
    rxSwitch1Off_();
}

void HardwareSelection::SearchAndApplyHardware() {
    if (searching_) return;
    searching_ = true;
    // The standard set-up is in place while the search runs, and it stays when the kind found uses
    // that same range.
    ApplySetup(hw::StandardBoardRange());

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const hw::DeviceKind kind = search_();
    QGuiApplication::restoreOverrideCursor();
    searching_ = false;

    // Ranges are compared by identity, so the set-up is applied a second time only when the found
    // kind maps to a different range.
    if (&hw::BoardRangeFor(kind) != &hw::StandardBoardRange()) ApplySetup(hw::BoardRangeFor(kind));
    setStatus_(movrant::ToQString(hw::SearchStatusText(kind)));
}

void HardwareSelection::ApplySetup(const hw::BoardRange& range) {
    // Stops at the smaller of the range's meter count and the four slots; an empty slot is
    // skipped.
    for (int i = 0; i < range.meterCount && i < static_cast<int>(meters_.size()); ++i) {
        if (!meters_[static_cast<std::size_t>(i)]) continue;
        meters_[static_cast<std::size_t>(i)]->SetScale(QString::fromUtf8(range.meterScale));
        meters_[static_cast<std::size_t>(i)]->SetMax(range.meterMax);
    }
    recorders_.Apply(range);
}

void HardwareSelection::NoHardClick() {
    hw::CloseHardware();
    setStatus_(movrant::ToQString(hw::kSimulationStatusText));
}

void HardwareSelection::PopupMenu3Popup(QMenu* menu) {
    menu->clear();
    // While a search runs the menu stays empty, so no device can be chosen mid-search.
    if (searching_) return;
    for (int n = 0; n <= kLastListedUsbDevice; ++n) {
        if (!hw::UsbDeviceExists(n)) continue;
        QAction* entry = menu->addAction(QStringLiteral("CompuLAB #%1").arg(n));
        connect(entry, &QAction::triggered, this, [this, n] { MyPopupHandler(n); });
    }
    if (hw::HygroCardPresent()) {
        QAction* entry = menu->addAction(QStringLiteral("Hygro-Karte USB"));
        connect(entry, &QAction::triggered, this, [this] { MyPopupHandler(kHygroCardEntry); });
    }
}

void HardwareSelection::MyPopupHandler(int entry) {
    // The humidity entry's -1 fails this test and goes straight to the card.
    if (entry >= 0 && hw::SelectUsbDevice(entry)) {
        setStatus_(QStringLiteral(" CompuLAB-USB#%1 gew\u00e4hlt.").arg(entry));
        return;
    }
    // A CompuLAB device unplugged since the menu opened ends here too.
    if (hw::SelectHygroCard()) {
        setStatus_(QStringLiteral(" Hygro-Karte USB gew\u00e4hlt."));
        return;
    }
    // When neither selection succeeds, the hardware is closed and the status bar announces
    // simulation.
    hw::CloseHardware();
    setStatus_(QStringLiteral(" Keine Hygro-Karte USB: Simulation"));
}
