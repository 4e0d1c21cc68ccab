#include "ui/recorders/bit_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QSlider>

#include "ui/chart/def_diagram.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_controls.h"

using namespace movrant::ui;

BitPage::BitPage(QWidget* parent) : QWidget(parent) {
    const RecorderFrame frame = BuildRecorderFrame(this, {"TabSheet5", "dddiagram", "ddmenu", "ddmemo", "KopierenalsBild2", "MenuItem1"},
                                                   QStringLiteral("t in Sekunden"), QStringLiteral("Eingänge"));
    Splitter = frame.splitter;
    dddiagram = frame.chart;
    ddmenu = frame.copyMenu;
    ddmemo = frame.memo;
    dddiagram->SetColorPoint(QColor(128, 0, 0));  // maroon
    dddiagram->SetColorLine(QColor(0, 128, 0));   // green
    dddiagram->SetXmax(10);
    dddiagram->SetYmax(8);
    dddiagram->SetYdiv(1);

    // Two rows, as on the Y-t page: every item text stays whole.
    QWidget* bar = frame.controls;
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    ddstart = MakeStartSwitch(bar, "ddstart", 1);
    timedd = MakePickBox(bar, "timedd", TimeBaseItems());
    bitdauer = new QCheckBox(QStringLiteral("&Dauer"), bar);
    bitdauer->setObjectName("bitdauer");
    ddcolor = MakeColorBox(bar, "ddcolor");
    ddcolorsel = MakePickBox(bar, "ddcolorsel", {"Hintergrund", "Stift", "Gitter", "Schrift"});
    for (QComboBox* box : {timedd, ddcolorsel, static_cast<QComboBox*>(ddcolor)}) ShowWholeItems(box);
    grid->addWidget(StartSwitchBlock(bar, ddstart), 0, 0, 2, 1);
    grid->addWidget(timedd, 0, 1);
    grid->addWidget(bitdauer, 0, 2);
    grid->addWidget(ddcolorsel, 1, 1);
    grid->addWidget(ddcolor, 1, 2, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    FinishRecorderFrame(frame);
}
