/*
 * Builds the window's live view. It fills a LiveWindowView with callbacks for the status text, the
 * meters' scales and the YT and Bit recorders' export text. It creates the view with a hook that
 * hands the I/O controller a readings follower, and makes the view's recordings the observer of
 * all three recorders. Each time the status-bar pop-up opens, it adds a checkable entry that opens
 * the view's dialog.
 */
#include "ui/app/live_view_entry.h"

#include <QAction>
#include <QMenu>

#include "ui/app/io_control.h"
#include "ui/app/main_window.h"
#include "ui/liveview/live_view_switch.h"
#include "ui/liveview/window_live_view.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/yt_control.h"

using movrant::ui::WindowLiveView;

WindowLiveView* AttachLiveView(TForm1& window) {
    TForm1* form = &window;
    movrant::ui::LiveWindowView view;
    view.deviceText = [form] { return form->StatusText(); };
    // The meters' conversion, as the recorder pages get it.
    const movrant::ui::RecorderEnvironment meters{nullptr, nullptr, form->BoardSetUp,
                                                  [form] { return form->DefinitionsShown(); }, {}, form};
    view.scales = [meters] { return meters.Scales(); };
    view.exportText = [form](movrant::live::RecordingKind kind) -> std::string {
        switch (kind) {
            case movrant::live::RecordingKind::kYt: return form->Yt->ExportText();
            case movrant::live::RecordingKind::kBit: return form->Bit->ExportText();
            // XY recordings and the no-recording case export an empty string.
            case movrant::live::RecordingKind::kXy:
            case movrant::live::RecordingKind::kNone: break;
        }
        return {};
    };
    auto* live = new WindowLiveView(form, std::move(view), [form](IoControl::ReadingsFollower follower) {
        // An empty follower stops the following. Only a non-empty one also triggers an immediate
        // poll.
        const bool following = static_cast<bool>(follower);
        form->Io->SetReadingsFollower(std::move(follower));
        // At once, so the first viewer finds the board's state, not zeros.
        if (following) form->Io->Timer1Timer();
    });
    form->Yt->SetRecordingObserver(&live->Recordings());
    form->Bit->SetRecordingObserver(&live->Recordings());
    form->Xy->SetRecordingObserver(&live->Recordings());

    QMenu* menu = form->PopupMenu3;
    // Slots on aboutToShow run in the order they were connected, so this entry follows those added
    // by handlers connected earlier. Using live as the context ends the connection when the view
    // is deleted.
    QObject::connect(menu, &QMenu::aboutToShow, live, [menu, live] {
        if (!menu->isEmpty()) menu->addSeparator();
        QAction* entry = menu->addAction(QStringLiteral("Live-Ansicht f\u00fcr die Klasse \u2026"));
        entry->setObjectName("LiveViewEntry");
        // The tick says at a glance that the class can see the board.
        entry->setCheckable(true);
        entry->setChecked(live->Switch().IsOn());
        QObject::connect(entry, &QAction::triggered, live, [live] { live->ShowDialog(); });
    });
    return live;
}
