#include "ui/recorders/yt_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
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

    QWidget* bar = frame.controls;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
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
    for (QWidget* w : std::initializer_list<QWidget*>{ytstart, Timeyt, ytchannel, YTDauer, ytcolor, ytcolorsel})
        row->addWidget(w);
    row->addStretch(1);
    FinishRecorderFrame(frame);
}
