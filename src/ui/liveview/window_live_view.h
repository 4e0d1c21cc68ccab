#pragma once
// Everything the window's live view is made of, owned together: the copy of
// the recordings the recorder pages feed, the source that answers viewers
// from the window, the switch with its server, and the dialog (made when
// first asked for). It is off at every start.
#include <QObject>

#include <functional>
#include <memory>

#include "liveview/live_state.h"
#include "ui/liveview/live_recording_feed.h"
#include "ui/liveview/window_live_source.h"

class QWidget;

namespace movrant::ui {

class LiveViewDialog;
class LiveViewSwitch;

class WindowLiveView final : public QObject {
    Q_OBJECT
public:
    // Hands the I/O page's readings on (a follower) or stops that (empty).
    using FollowReadings = std::function<void(std::function<void(const live::IoReadings&)>)>;

    // `window` parents the dialog.
    WindowLiveView(QWidget* window, LiveWindowView view, FollowReadings followReadings);
    ~WindowLiveView() override;

    // What the recorder pages tell of their recordings.
    RecordingObserver& Recordings() { return feed_; }
    const live::RecordingLog& Recording() const { return feed_.Log(); }
    LiveViewSwitch& Switch() { return *switch_; }
    WindowLiveSource& Source() { return source_; }

    // Shows the dialog, raised if it is open already.
    LiveViewDialog* ShowDialog();

private:
    void Follow(bool on);

    QWidget* window_;
    LiveRecordingFeed feed_;
    WindowLiveSource source_;
    FollowReadings followReadings_;
    LiveViewSwitch* switch_ = nullptr;
    LiveViewDialog* dialog_ = nullptr;
};

}  // namespace movrant::ui
