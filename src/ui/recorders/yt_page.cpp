#include "ui/recorders/yt_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/chart/def_diagram.h"
#include "ui/popup_menu.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_controls.h"

using namespace movrant::ui;

YtPage::YtPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet3");
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setChildrenCollapsible(false);

    YTDiagram = new TDefDiagram(Splitter);
    YTDiagram->setObjectName("YTDiagram");
    ApplyChartDefaults(YTDiagram, QStringLiteral("t in Sekunden"), QStringLiteral("U in Volt"));
    YTDiagram->SetColorPoint(Qt::yellow);
    YTDiagram->SetColorLine(Qt::yellow);
    YTDiagram->SetXmax(10);
    YTDiagram->SetYmax(5);
    PopupMenu2 = MakeCopyMenu(this, "PopupMenu2");
    AttachPopupMenu(YTDiagram, PopupMenu2);

    auto* bar = new QWidget(Splitter);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    ytstart = MakeStartSwitch(bar, "ytstart", 1);
    Timeyt = MakePickBox(bar, "Timeyt", TimeBaseItems());
    ytchannel = MakePickBox(bar, "ytchannel",
                            {"A-Eingang", "B-Eingang", "A/B-Eingang", "C-Eingang", "D-Eingang", "C/D-Eingang",
                             "ABCD-Eingang"});
    YTDauer = new QCheckBox(QStringLiteral("&Dauer"), bar);
    YTDauer->setObjectName("YTDauer");
    ytcolor = new ColorBox(bar);
    ytcolor->setObjectName("ytcolor");
    FitNarrowRow(ytcolor);
    ytcolor->Select(QColor(0, 0, 128));
    ytcolorsel = MakePickBox(bar, "ytcolorsel",
                             {"Hintergrund", "Stift A", "Stift B", "Stift C", "Stift D", "Gitter", "Schrift"});
    for (QWidget* w : std::initializer_list<QWidget*>{ytstart, Timeyt, ytchannel, YTDauer, ytcolor, ytcolorsel})
        row->addWidget(w);
    row->addStretch(1);
    bar->setFixedHeight(bar->sizeHint().height());

    ytmemo = new QPlainTextEdit(this);
    ytmemo->setObjectName("ytmemo");
    ytmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ytmemo->hide();

    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);
}
