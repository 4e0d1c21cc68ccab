#include "ui/recorders/yt_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QSlider>

#include "ui/chart/def_diagram.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_controls.h"

using namespace movrant::ui;

YtPage::YtPage(QWidget* parent) : QWidget(parent) {
    const RecorderFrame frame = BuildRecorderFrame(this, {"TabSheet3", "YTDiagram", "PopupMenu2", "ytmemo", "Kopieren1", "KopierenalsText1"},
                                                   QStringLiteral("t in Sekunden"), QStringLiteral("U in Volt"));
    Splitter = frame.splitter;
    YTDiagram = frame.chart;
    PopupMenu2 = frame.copyMenu;
    ytmemo = frame.memo;
    YTDiagram->SetColorPoint(Qt::yellow);
    YTDiagram->SetColorLine(Qt::yellow);
    YTDiagram->SetXmax(10);
    YTDiagram->SetYmax(5);

    // Two rows, so that every item text stays whole in the narrow window:
    // the switch, then time base, channel and "&Dauer", below them the colour
    // target and its colour.
    QWidget* bar = frame.controls;
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    ytstart = MakeStartSwitch(bar, "ytstart", 1);
    Timeyt = MakePickBox(bar, "Timeyt", TimeBaseItems());
    ytchannel = MakePickBox(bar, "ytchannel",
                            {"A-Eingang", "B-Eingang", "A/B-Eingang", "C-Eingang", "D-Eingang", "C/D-Eingang",
                             "ABCD-Eingang"});
    YTDauer = new QCheckBox(QStringLiteral("&Dauer"), bar);
    YTDauer->setObjectName("YTDauer");
    ytcolor = MakeColorBox(bar, "ytcolor");
    ytcolorsel = MakePickBox(bar, "ytcolorsel",
                             {"Hintergrund", "Stift A", "Stift B", "Stift C", "Stift D", "Gitter", "Schrift"});
    for (QComboBox* box : {Timeyt, ytchannel, ytcolorsel, static_cast<QComboBox*>(ytcolor)}) ShowWholeItems(box);
    grid->addWidget(StartSwitchBlock(bar, ytstart), 0, 0, 2, 1);
    grid->addWidget(Timeyt, 0, 1);
    grid->addWidget(ytchannel, 0, 2);
    grid->addWidget(YTDauer, 0, 3);
    grid->addWidget(ytcolorsel, 1, 1);
    grid->addWidget(ytcolor, 1, 2, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    FinishRecorderFrame(frame);
}
