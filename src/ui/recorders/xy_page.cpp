#include "ui/recorders/xy_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>

#include "ui/chart/def_diagram.h"
#include "ui/popup_menu.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_controls.h"
#include "ui/recorders/recorder_keyboard.h"
#include "ui/recorders/recorder_page_scale.h"

using namespace movrant::ui;

XyPage::XyPage(QWidget* parent) : QWidget(parent) {
    const RecorderFrame frame =
        BuildRecorderFrame(this, {"TabSheet4", "xydiagram", "xymenu", "xymemo", "KopierenalsBild1", "KopierenalsText2"},
                           QStringLiteral("U1 in Volt"), QStringLiteral("U2 in Volt"));
    Splitter = frame.splitter;
    xydiagram = frame.chart;
    xymenu = frame.copyMenu;
    xymemo = frame.memo;
    xydiagram->SetColorPoint(Qt::yellow);
    xydiagram->SetColorLine(Qt::green);  // Qt's green is lime (0, 255, 0)
    xydiagram->SetXmax(5);
    xydiagram->SetYmax(5);

    QWidget* panel = frame.controls;
    QGridLayout* grid = MakeControlGrid(panel);

    xytime = MakePickBox(panel, "xytime", {"Sehr Schnell", "Schnell", "Mittel", "Langsam", "Sehr Langsam"});
    xytime->setToolTip(QStringLiteral("Messfolge"));
    xystart = MakeStartSwitch(panel, "xystart", 0);
    auto* startLabel = new QLabel(QStringLiteral("&Start/Stop"), panel);
    startLabel->setBuddy(xystart);

    const QStringList inputs = {"A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang"};
    ComboBoxXYX = MakePickBox(panel, "ComboBoxXYX", inputs);
    ComboBoxXYY = MakePickBox(panel, "ComboBoxXYY", inputs);
    ComboBoxXYY->setCurrentIndex(1);
    LabelX = new QLabel(panel);
    LabelX->setObjectName("LabelX");
    LabelY = new QLabel(panel);
    LabelY->setObjectName("LabelY");
    for (QLabel* l : {LabelX, LabelY}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for the widest value a sensor table gives in practice; a
        // steady width keeps the row from jumping as values change.
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-1234,50")) + 8);
    }

    xycolor = MakeColorBox(panel, "xycolor");
    xycolor->OfferDefaultAndCustom();
    xycolor->setToolTip(QStringLiteral("Auswahlmenü..."));
    xypop = new QMenu(this);
    xypop->setObjectName("xypop");
    const struct {
        const char* caption;
        const char* name;
    } targets[] = {{"Hintergrund", "Hintergrund1"}, {"Punkt", "Gitter1"}, {"Stift", "StiftA1"},
                   {"Gitter", "StiftB1"},         {"Schrift", "Schrift1"}};
    for (const auto& t : targets) xypop->addAction(QString::fromUtf8(t.caption))->setObjectName(t.name);
    AttachPopupMenu(xycolor, xypop);

    xybar = new QProgressBar(panel);
    xybar->setObjectName("xybar");
    xybar->setToolTip(QStringLiteral("Messdatenspeicher"));
    xybar->setTextVisible(false);
    xybar->setFixedHeight(10);

    // Every text in full at the window's designed width: the lists take the
    // width of their longest item and no more, so the row stays put, and the
    // colour picker with the memory gauge gets a row of its own instead of
    // squeezing the axes.
    for (QComboBox* box : {xytime, ComboBoxXYX, ComboBoxXYY, static_cast<QComboBox*>(xycolor)}) {
        ShowWholeItems(box, QSizePolicy::Fixed);
    }
    // A switch a student can grab: as tall as the two rows beside it.
    xystart->setFixedHeight(ComboBoxXYX->sizeHint().height() * 2 + grid->verticalSpacing());

    grid->addWidget(xytime, 0, 0);
    grid->addWidget(startLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(xystart, 0, 1, 2, 1, Qt::AlignHCenter);
    auto* xLabel = new QLabel(QStringLiteral("&X-Achse:"), panel);
    xLabel->setBuddy(ComboBoxXYX);
    auto* yLabel = new QLabel(QStringLiteral("&Y-Achse:"), panel);
    yLabel->setBuddy(ComboBoxXYY);
    grid->addWidget(xLabel, 0, 2);
    grid->addWidget(ComboBoxXYX, 0, 3);
    grid->addWidget(LabelX, 0, 4);
    grid->addWidget(yLabel, 1, 2);
    grid->addWidget(ComboBoxXYY, 1, 3);
    grid->addWidget(LabelY, 1, 4);
    grid->addWidget(xycolor, 2, 0);
    grid->addWidget(xybar, 2, 1, 1, 4);
    grid->setColumnStretch(5, 1);
    SetTabChain({xytime, xystart, ComboBoxXYX, ComboBoxXYY, xycolor});
    new FocusFrame(panel);
    FinishRecorderFrame(frame);
    new RecorderPageScale(frame);
}
