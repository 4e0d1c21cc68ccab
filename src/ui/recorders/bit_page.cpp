#include "ui/recorders/bit_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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

BitPage::BitPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet5");
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setChildrenCollapsible(false);

    dddiagram = new TDefDiagram(Splitter);
    dddiagram->setObjectName("dddiagram");
    ApplyChartDefaults(dddiagram, QStringLiteral("t in Sekunden"), QStringLiteral("Eingänge"));
    dddiagram->SetColorPoint(QColor(128, 0, 0));  // maroon
    dddiagram->SetColorLine(QColor(0, 128, 0));   // green
    dddiagram->SetXmax(10);
    dddiagram->SetYmax(8);
    dddiagram->SetYdiv(1);
    ddmenu = MakeCopyMenu(this, "ddmenu");
    AttachPopupMenu(dddiagram, ddmenu);

    auto* bar = new QWidget(Splitter);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    ddstart = MakeStartSwitch(bar, "ddstart", 1);
    auto* startLabel = new QLabel(QStringLiteral("Start"), bar);
    timedd = MakePickBox(bar, "timedd", TimeBaseItems());
    bitdauer = new QCheckBox(QStringLiteral("&Dauer"), bar);
    bitdauer->setObjectName("bitdauer");
    ddcolor = new ColorBox(bar);
    ddcolor->setObjectName("ddcolor");
    FitNarrowRow(ddcolor);
    ddcolor->Select(QColor(0, 0, 128));
    ddcolorsel = MakePickBox(bar, "ddcolorsel", {"Hintergrund", "Stift", "Gitter", "Schrift"});
    for (QWidget* w : std::initializer_list<QWidget*>{ddstart, startLabel, timedd, bitdauer, ddcolor, ddcolorsel})
        row->addWidget(w);
    row->addStretch(1);
    bar->setFixedHeight(bar->sizeHint().height());

    ddmemo = new QPlainTextEdit(this);
    ddmemo->setObjectName("ddmemo");
    ddmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ddmemo->hide();

    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);
}
