#pragma once
// What the live view shows of the window: the I/O page's readings of its
// last tick, converted as its meters show them, with the status-bar text,
// and the text export of the recorder page whose recording the live view
// follows. The I/O tick only hands its readings over; everything else is
// done when a viewer asks.
#include <QString>

#include <functional>
#include <string>

#include "liveview/live_source.h"
#include "liveview/live_state.h"
#include "liveview/recording_log.h"
#include "recorders/chart_value.h"

namespace movrant::ui {

struct LiveWindowView {
    // The status-bar text, e.g. "Hardware: Keine, Simulation".
    std::function<QString()> deviceText;
    // How the meters convert now: the definitions they show, the board's
    // counts per volt.
    std::function<rec::InputScales()> scales;
    // "Kopieren als Text" of the recorder page of `kind`, Windows-1252 (the
    // Y-t and bit pages; the X-Y text is made from the live view's copy).
    std::function<std::string(live::RecordingKind kind)> exportText;
};

class WindowLiveSource final : public live::LiveSource {
public:
    // `recording` is the live view's copy; it must outlive the source.
    WindowLiveSource(LiveWindowView window, const live::RecordingLog& recording)
        : window_(std::move(window)), recording_(recording) {}

    void TakeReadings(const live::IoReadings& readings) { readings_ = readings; }

    live::LiveState State() const override;
    std::string RecordingText() const override;

private:
    std::string XyText() const;

    LiveWindowView window_;
    const live::RecordingLog& recording_;
    live::IoReadings readings_;
};

}  // namespace movrant::ui
