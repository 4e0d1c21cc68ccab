#include "ui/recorders/bit_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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

    QWidget* bar = frame.controls;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    ddstart = MakeStartSwitch(bar, "ddstart", 1);
    auto* startLabel = new QLabel(QStringLiteral("Start"), bar);
    timedd = MakePickBox(bar, "timedd", TimeBaseItems());
    bitdauer = new QCheckBox(QStringLiteral("&Dauer"), bar);
    bitdauer->setObjectName("bitdauer");
    ddcolor = MakeColorBox(bar, "ddcolor");
    ddcolorsel = MakePickBox(bar, "ddcolorsel", {"Hintergrund", "Stift", "Gitter", "Schrift"});
    for (QWidget* w : std::initializer_list<QWidget*>{ddstart, startLabel, timedd, bitdauer, ddcolor, ddcolorsel})
        row->addWidget(w);
    row->addStretch(1);
    FinishRecorderFrame(frame);
}
