#include "ui/liveview/window_live_source.h"

#include <vector>

#include "recorders/xy_export.h"
#include "ui/qt_text.h"
#include "ui/recorders/recorder_seams.h"

namespace movrant::ui {

live::LiveState WindowLiveSource::State() const {
    // The status bar indents its text by a blank; the page does not.
    return live::MakeLiveState(FromQString(window_.deviceText().trimmed()), readings_, window_.scales());
}

std::string WindowLiveSource::RecordingText() const {
    if (recording_.Count() == 0) return {};
    // The X-Y page drops its points when its switch goes to stop; the class
    // keeps what it saw until the next start, and so does its download.
    if (recording_.Setup().kind == live::RecordingKind::kXy) return XyText();
    return window_.exportText(recording_.Setup().kind);
}

std::string WindowLiveSource::XyText() const {
    std::vector<rec::XyPoint> points;
    points.reserve(recording_.Count());
    for (std::size_t i = 0; i < recording_.Count(); ++i) {
        const auto record = recording_.Record(i);  // index, raw X, raw Y
        points.push_back({record[1], record[2]});
    }
    const std::string& inputs = recording_.Setup().inputs;  // "AB": X on A, Y on B
    const rec::XyAxes axes{inputs.at(0) - 'A' + 1, inputs.at(1) - 'A' + 1, window_.scales()};
    return rec::XyExportText(points, axes, ExportDecimalSeparator());
}

}  // namespace movrant::ui
