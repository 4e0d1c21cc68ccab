#pragma once
// Adds the cursors and analyses to the three recorder pages; the window calls
// these once after it has built the pages' controllers. Each returns the
// page's analysis, owned by the page's chart.
#include "ui/recorders/recorder_seams.h"

class BitPage;
class XyPage;
class YtPage;

namespace movrant::ui {

class BitControl;
class ChartAnalysis;
class XyControl;
class YtControl;

ChartAnalysis* AttachYtAnalysis(YtPage& page, const YtControl& control, const RecorderEnvironment& environment);
ChartAnalysis* AttachBitAnalysis(BitPage& page, const BitControl& control);
ChartAnalysis* AttachXyAnalysis(XyPage& page, const XyControl& control, const RecorderEnvironment& environment);

}  // namespace movrant::ui
