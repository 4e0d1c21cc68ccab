/*
 * Builds the Y-t page on the shared recorder frame. First come the chart, with its time and
 * voltage captions and starting range, then the sweep row, whose own list shows the recorder's
 * channel texts. Last, the page is hooked into window scaling. The page's widget pointers are
 * copied from the frame and row results, so all are set once the constructor returns.
 */
#include "ui/recorders/yt_page.h"

#include <string_view>

#include "recorders/yt_channel.h"
#include "ui/chart/def_diagram.h"
#include "ui/qt_text.h"
#include "ui/recorders/recorder_controls.h"
#include "ui/recorders/recorder_page_scale.h"

using namespace movrant::ui;

YtPage::YtPage(QWidget* parent) : QWidget(parent) {
    const RecorderFrame frame =
        BuildRecorderFrame(this, {"TabSheet3", "YTDiagram", "PopupMenu2", "ytmemo", "Kopieren1", "KopierenalsText1"},
                           QStringLiteral("t in Sekunden"), QStringLiteral("U in Volt"));
    Splitter = frame.splitter;
    YTDiagram = frame.chart;
    PopupMenu2 = frame.copyMenu;
    ytmemo = frame.memo;
    YTDiagram->SetColorPoint(Qt::yellow);
    YTDiagram->SetColorLine(Qt::yellow);
    YTDiagram->SetXmax(10);
    YTDiagram->SetYmax(5);

    QStringList channels;
    for (std::string_view text : movrant::rec::YtChannelTexts()) channels << movrant::ToQString(text);
    const SweepRow row =
        BuildSweepRow(frame, {"ytstart", "Timeyt", "YTDauer", "ytcolorsel", "ytcolor", "ytchannel"},
                      {"Hintergrund", "Stift A", "Stift B", "Stift C", "Stift D", "Gitter", "Schrift"}, channels);
    ytstart = row.start;
    Timeyt = row.timeBase;
    ytchannel = row.ownList;
    YTDauer = row.dauer;
    ytcolor = row.color;
    ytcolorsel = row.colorTarget;
    new RecorderPageScale(frame);
}
