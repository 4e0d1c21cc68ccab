#include "ui/recorders/recorder_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

#include "recorders/time_base_table.h"
#include "ui/chart/def_diagram.h"
#include "ui/qt_text.h"
#include "ui/popup_menu.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_keyboard.h"

namespace movrant::ui {
namespace {

// Two label lines high: a grip a student can take.
constexpr int kStartSwitchHeight = 46;

// The switch starts and stops a recording, so whoever has the keyboard must
// see which control the arrow keys will move: a focus frame, however the
// switch got the focus (the style draws one only after Tab, and none at all
// round a slider).
class StartSwitch final : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent* event) override {
        QSlider::paintEvent(event);
        if (!hasFocus()) return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange;
        frame.backgroundColor = palette().color(backgroundRole());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

}  // namespace

QStringList TimeBaseItems() {
    QStringList items;
    for (std::string_view text : rec::TimeBaseTexts()) items << ToQString(text);
    return items;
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
    auto* slider = new StartSwitch(Qt::Vertical, parent);
    slider->setObjectName(name);
    slider->setRange(0, 1);
    slider->setPageStep(1);
    slider->setValue(1);
    slider->setInvertedAppearance(true);  // position 0 at the top, as on the form
    // The keys follow the picture: Up, Page Up and the wheel turned up go
    // towards "Start" at the top, Down and Page Down towards "Stop". Home and
    // End go to the least and greatest value, which are top and bottom here.
    slider->setInvertedControls(true);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(1);
    slider->setFixedHeight(kStartSwitchHeight);
    slider->setProperty("Tag", tag);
    return slider;
}

QWidget* StartSwitchBlock(QWidget* parent, QSlider* startSwitch) {
    auto* block = new QWidget(parent);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    startSwitch->setParent(block);
    grid->addWidget(startSwitch, 0, 0, 2, 1);
    auto* start = new QLabel(QStringLiteral("&Start"), block);
    start->setBuddy(startSwitch);  // Alt+S: the switch takes the focus, for the arrow keys
    grid->addWidget(start, 0, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Stop"), block), 1, 1, Qt::AlignBottom);
    return block;
}

void ShowWholeItems(QComboBox* box, QSizePolicy::Policy horizontal) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(horizontal, QSizePolicy::Fixed);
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

void StyleRecorderChart(TDefDiagram& chart, const QString& captionX, const QString& captionY) {
    chart.SetCaptionX(captionX);
    chart.SetCaptionY(captionY);
    chart.SetColor(QColor(0, 0, 128));         // navy
    chart.SetColorGrid(QColor(128, 128, 128));  // gray
    chart.SetColorText(QColor(192, 192, 192));  // silver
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
    StyleRecorderChart(*frame.chart, captionX, captionY);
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

QGridLayout* MakeControlGrid(QWidget* controls) {
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

void FinishRecorderFrame(const RecorderFrame& frame) {
    frame.controls->setFixedHeight(frame.controls->sizeHint().height());
}

SweepRow BuildSweepRow(const RecorderFrame& frame, const SweepRowNames& names, const QStringList& colorTargets,
                       const QStringList& ownItems) {
    QWidget* bar = frame.controls;
    QGridLayout* grid = MakeControlGrid(bar);
    // Made in the order the keyboard's Tab visits them.
    SweepRow row{};
    row.start = MakeStartSwitch(bar, names.start, 1);
    row.timeBase = MakePickBox(bar, names.timeBase, TimeBaseItems());
    if (names.ownList) row.ownList = MakePickBox(bar, names.ownList, ownItems);
    row.dauer = new QCheckBox(QStringLiteral("&Dauer"), bar);
    row.dauer->setObjectName(names.dauer);
    row.color = MakeColorBox(bar, names.color);
    row.colorTarget = MakePickBox(bar, names.colorTarget, colorTargets);
    for (QComboBox* box : {row.timeBase, row.ownList, row.colorTarget, static_cast<QComboBox*>(row.color)}) {
        if (box) ShowWholeItems(box);
    }
    grid->addWidget(StartSwitchBlock(bar, row.start), 0, 0, 2, 1);
    int column = 1;
    grid->addWidget(row.timeBase, 0, column++);
    if (row.ownList) grid->addWidget(row.ownList, 0, column++);
    grid->addWidget(row.dauer, 0, column);
    grid->addWidget(row.colorTarget, 1, 1);
    grid->addWidget(row.color, 1, 2, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    // The colour target is picked before its colour, as the row reads.
    SetTabChain({row.start, row.timeBase, row.ownList, row.dauer, row.colorTarget, row.color});
    new FocusFrame(bar);
    FinishRecorderFrame(frame);
    return row;
}

ColorBox* MakeColorBox(QWidget* parent, const char* name) {
    auto* box = new ColorBox(parent);
    box->setObjectName(name);
    FitNarrowRow(box);
    box->Select(QColor(0, 0, 128));  // navy, the charts' background
    return box;
}

}  // namespace movrant::ui
