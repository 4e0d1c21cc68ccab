/*
 * Assembles the live view and ties its switch to the I/O page: switching on hands the page a
 * follower that stores each reading in the source, and switching off hands it an empty one.
 */
#include "ui/liveview/window_live_view.h"

#include "ui/liveview/live_view_dialog.h"
#include "ui/liveview/live_view_switch.h"

namespace movrant::ui {

WindowLiveView::WindowLiveView(QWidget* window, LiveWindowView view, FollowReadings followReadings)
    : QObject(window),
      window_(window),
      source_(std::move(view), feed_.Log()),
      followReadings_(std::move(followReadings)) {
    switch_ = new LiveViewSwitch(source_, feed_.Log(), this);
    connect(switch_, &LiveViewSwitch::switched, this, &WindowLiveView::Follow);
}

WindowLiveView::~WindowLiveView() {
    // The server goes before the source it asks.
    delete switch_;
}

void WindowLiveView::Follow(bool on) {
    // With no follower hook, switching changes nothing here.
    if (!followReadings_) return;
    if (on) {
        followReadings_([this](const live::IoReadings& readings) { source_.TakeReadings(readings); });
    } else {
        followReadings_({});
    }
}

LiveViewDialog* WindowLiveView::ShowDialog() {
    // The dialog is made once, on the first request, and kept; later calls show the same one.
    if (!dialog_) dialog_ = new LiveViewDialog(*switch_, window_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    return dialog_;
}

}  // namespace movrant::ui
