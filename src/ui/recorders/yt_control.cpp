/*
 * Fills the shared sweep controller's hooks for the Y-t page. Switching, ticking, repainting,
 * exporting and observer reports all go to one Y-t recorder. Each call reads the channel from the
 * page's channel list. The base is built first from the page's widgets, the seven colour targets
 * in picker order and the four pens' start colours. The recorder can then take its clock from the
 * base's environment. Changing the channel runs the Y axis set-up again.
 */
#include "ui/recorders/yt_control.h"

#include <QComboBox>

#include "hardware/boards/board_range.h"
#include "hardware/operations.h"
#include "recorders/export_text.h"
#include "recorders/progress_text.h"
#include "ui/qt_text.h"
#include "ui/chart/def_diagram.h"
#include "ui/liveview/recording_observer.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {
namespace {

SweepWidgets WidgetsOf(YtPage& page) {
    return {page.YTDiagram, page.Timeyt,     page.ytstart, page.YTDauer,   page.ytcolorsel,
            page.ytcolor,   page.PopupMenu2, page.ytmemo,  page.ytchannel};
}

using Part = ColorTarget::Part;

}  // namespace

YtControl::YtControl(YtPage& page, RecorderEnvironment environment, QObject* parent)
    : SweepControl(WidgetsOf(page),
                   // "Hintergrund", "Stift A" .. "Stift D", "Gitter", "Schrift"
                   {{Part::kBackground}, {Part::kPen, 1}, {Part::kPen, 2}, {Part::kPen, 3}, {Part::kPen, 4},
                    {Part::kGrid}, {Part::kText}},
                   // Pens A..D: yellow, lime, red, white.
                   {{1, QColor(255, 255, 0)},
                    {2, QColor(0, 255, 0)},
                    {3, QColor(255, 0, 0)},
                    {4, QColor(255, 255, 255)}},
                   "yttimer", 1000, std::move(environment), parent),
      page_(page),
      recorder_(std::make_unique<rec::YtRecorder>(*Environment().clock)) {
    // The lambda drops the index, because the handler reads the channel from the list itself.
    connect(page.ytchannel, &QComboBox::currentIndexChanged, this, [this](int) { ytchannelChange(); });
}

YtControl::~YtControl() = default;

rec::YtChannel YtControl::Channel() const {
    // An index with no channel, such as -1 on an empty list, falls back to channel A.
    return rec::YtChannelFromIndex(page_.ytchannel->currentIndex()).value_or(rec::YtChannel::A);
}

rec::SwitchOutcome YtControl::Switch(rec::StartSwitch position, int timeBase) {
    return recorder_->Switch(position, timeBase);
}

rec::TickOutcome YtControl::Tick(rec::SegmentSink& sink, bool dauer) {
    // The board, channel and scales are read again on every tick.
    return recorder_->Tick(*Environment().board, sink, Channel(), Environment().Scales(), dauer);
}

void YtControl::Repaint(rec::SegmentSink& sink) const { recorder_->Repaint(sink, Channel(), Environment().Scales()); }

std::string YtControl::Export(char decimalSeparator) const {
    return rec::YtExportText(recorder_->Kept(), Channel(), Environment().Scales(), decimalSeparator);
}

RunStart YtControl::RunStartNow() const {
    RunStart start;
    start.kind = RunStart::Kind::kYt;
    start.timeBase = page_.Timeyt->currentIndex();
    start.continuous = Continuous();
    start.channel = Channel();
    start.penColors = PenColors();
    return start;
}

// Reads the last kept point, so at least one point must have been kept.
void YtControl::ReportKept(RunObserver& observer) const { observer.RecordKept(recorder_->Kept().back()); }

void YtControl::BoardChanged(const hw::BoardRange& range) { page_.YTDiagram->SetYmax(range.chartMax); }

// With nothing kept, the elapsed time is 0 rather than the clock reading.
std::uint32_t YtControl::SweepElapsedMs() const { return recorder_->Count() ? recorder_->ClockReading() : 0; }

QList<ChartStatusLine::Piece> YtControl::Values() const {
    QList<ChartStatusLine::Piece> pieces;
    // With no point kept, the status line gets an empty list.
    if (recorder_->Kept().empty()) return pieces;
    // Each in the colour of its trace, as the class reads the chart.
    for (const rec::YtInputValue& value :
         rec::YtValueTexts(recorder_->Kept().back(), Channel(), Environment().Scales(), ExportDecimalSeparator()))
        pieces.push_back({ToQString(value.text), PenColor(value.input)});
    return pieces;
}

void YtControl::ytchannelChange() {
    const rec::InputScales scales = Environment().Scales();
    const rec::YtAxisSetup axis = rec::YtYAxis(Channel(), scales, hw::CurrentDeviceKind());
    TDefDiagram* chart = page_.YTDiagram;
    chart->SetYmax(axis.ymax);
    // A channel whose axis uses a definition puts the Y axis on that definition's scale. Any other
    // channel sets both axes to linear.
    if (axis.definitionAxis) {
        chart->SetDefY(*scales.Definition(axis.definitionInput));
        chart->SetDiaType(ltXLINYDEF);
    } else {
        chart->SetDiaType(ltXLINYLIN);
    }
    chart->Invalidate();
}

live::RecordingSetup YtControl::ObservedSetup() const {
    return live::YtSetup(Channel(), Environment().Scales().countsPerVolt);
}

// Like ReportKept, this needs at least one kept point.
void YtControl::TellKept(RecordingObserver& observer) const { observer.RecordKept(recorder_->Kept().back()); }

}  // namespace movrant::ui
