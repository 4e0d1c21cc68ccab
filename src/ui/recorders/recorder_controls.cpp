#include "ui/recorders/recorder_controls.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/chart/def_diagram.h"
#include "ui/popup_menu.h"
#include "ui/recorders/color_box.h"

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

QMenu* MakeCopyMenu(QWidget* parent, const char* name, const char* pictureItem, const char* textItem) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    QAction* picture = menu->addAction(QStringLiteral("Kopieren als Bild"));
    QAction* text = menu->addAction(QStringLiteral("Kopieren als Text"));
    if (pictureItem) picture->setObjectName(pictureItem);
    if (textItem) text->setObjectName(textItem);
    return menu;
}

RecorderFrame BuildRecorderFrame(QWidget* page, const RecorderNames& names, const QString& captionX,
                                 const QString& captionY) {
    page->setObjectName(names.page);
    RecorderFrame frame{};
    frame.splitter = new QSplitter(Qt::Vertical, page);
    frame.splitter->setChildrenCollapsible(false);

    frame.chart = new TDefDiagram(frame.splitter);
    frame.chart->setObjectName(names.chart);
    frame.chart->SetCaption(QStringLiteral("Titel"));
    frame.chart->SetCaptionX(captionX);
    frame.chart->SetCaptionY(captionY);
    frame.chart->SetColor(QColor(0, 0, 128));         // navy
    frame.chart->SetColorGrid(QColor(128, 128, 128));  // gray
    frame.chart->SetColorText(QColor(192, 192, 192));  // silver
    frame.copyMenu = MakeCopyMenu(page, names.copyMenu, names.pictureItem, names.textItem);
    AttachPopupMenu(frame.chart, frame.copyMenu);

    frame.controls = new QWidget(frame.splitter);

    frame.memo = new QPlainTextEdit(page);
    frame.memo->setObjectName(names.memo);
    frame.memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    frame.memo->hide();

    frame.splitter->setStretchFactor(0, 1);
    frame.splitter->setStretchFactor(1, 0);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame.splitter);
    return frame;
}

void FinishRecorderFrame(const RecorderFrame& frame) {
    frame.controls->setFixedHeight(frame.controls->sizeHint().height());
}

ColorBox* MakeColorBox(QWidget* parent, const char* name) {
    auto* box = new ColorBox(parent);
    box->setObjectName(name);
    FitNarrowRow(box);
    box->Select(QColor(0, 0, 128));  // navy, the charts' background
    return box;
}

}  // namespace movrant::ui
