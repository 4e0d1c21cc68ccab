/*
 * Builds one ChartAnalysis per recorder page. Each is given the page's chart, splitter and context
 * menu, together with a cursor source created here and handed over as a unique_ptr. The X-Y and
 * Y-t sources also take the page and the recorder environment.
 */
#include "ui/analysis/recorder_analysis.h"

#include "ui/analysis/chart_analysis.h"
#include "ui/analysis/page_sources.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {

ChartAnalysis* AttachYtAnalysis(YtPage& page, const YtControl& control, const RecorderEnvironment& environment) {
    return new ChartAnalysis(page.YTDiagram, page.Splitter, page.PopupMenu2,
                             std::make_unique<YtCursorSource>(page, control, environment));
}

// The bit page's source is built from the controller alone, with neither page nor environment.
ChartAnalysis* AttachBitAnalysis(BitPage& page, const BitControl& control) {
    return new ChartAnalysis(page.dddiagram, page.Splitter, page.ddmenu, std::make_unique<BitCursorSource>(control));
}

ChartAnalysis* AttachXyAnalysis(XyPage& page, const XyControl& control, const RecorderEnvironment& environment) {
    return new ChartAnalysis(page.xydiagram, page.Splitter, page.xymenu,
                             std::make_unique<XyCursorSource>(page, control, environment));
}

}  // namespace movrant::ui
