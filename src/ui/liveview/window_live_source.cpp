#include "ui/liveview/window_live_source.h"

#include "ui/qt_text.h"

namespace movrant::ui {

live::LiveState WindowLiveSource::State() const {
    // The status bar indents its text by a blank; the page does not.
    return live::MakeLiveState(FromQString(window_.deviceText().trimmed()), readings_, window_.scales());
}

std::string WindowLiveSource::RecordingText() const {
    if (recording_.Count() == 0) return {};
    return window_.exportText(recording_.Setup().kind);
}

}  // namespace movrant::ui
