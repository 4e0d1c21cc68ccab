#include "ui/recorders/recorder_controls.h"

#include <QComboBox>
#include <QMenu>
#include <QSlider>

#include "ui/chart/def_diagram.h"

namespace movrant::ui {

QStringList TimeBaseItems() {
    return {"   1 Sekunde", "   2 Sekunden", "   5 Sekunden", " 10 Sekunden", " 20 Sekunden", " 30 Sekunden",
            " 50 Sekunden", " 60 Sekunden", "   2 Minuten",  "   5 Minuten", " 10 Minuten",  " 20 Minuten",
            " 30 Minuten",  " 50 Minuten",  " 60 Minuten",   "   2 Stunden", "   3 Stunden", "   4 Stunden",
            "   6 Stunden", "   8 Stunden", " 10 Stunden",   " 12 Stunden",  " 24 Stunden"};
}

void FitNarrowRow(QComboBox* box) {
    // The recorder rows must fit the form's narrow window: the boxes share
    // the row instead of each claiming its longest item; the open list still
    // shows every item whole.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("A-Eingang")) + 28);
}

QComboBox* MakePickBox(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->addItems(items);
    FitNarrowRow(box);
    return box;
}

QSlider* MakeStartSwitch(QWidget* parent, const char* name, int tag) {
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(name);
    slider->setRange(0, 1);
    slider->setPageStep(1);
    slider->setValue(1);
    slider->setInvertedAppearance(true);  // position 0 at the top, as on the form
    slider->setFixedHeight(36);
    slider->setProperty("Tag", tag);
    return slider;
}

QMenu* MakeCopyMenu(QWidget* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    menu->addAction(QStringLiteral("Kopieren als Bild"));
    menu->addAction(QStringLiteral("Kopieren als Text"));
    return menu;
}

void ApplyChartDefaults(TDefDiagram* chart, const QString& captionX, const QString& captionY) {
    chart->SetCaption(QStringLiteral("Titel"));
    chart->SetCaptionX(captionX);
    chart->SetCaptionY(captionY);
    chart->SetColor(QColor(0, 0, 128));       // navy
    chart->SetColorGrid(QColor(128, 128, 128));
    chart->SetColorText(QColor(192, 192, 192));  // silver
}

}  // namespace movrant::ui
