#pragma once
// Building blocks the three recorder pages share.
#include <QSizePolicy>
#include <QStringList>

class ColorBox;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QWidget;
class TDefDiagram;

namespace movrant::ui {

// The 23 time bases of the Y-t and bit recorders, from the recorders' table;
// the leading blanks align the numbers in the list and are part of the texts.
QStringList TimeBaseItems();

// Lets a box share a narrow row with its neighbours.
void FitNarrowRow(QComboBox* box);

// A pick list (not editable) with `items`, named `name`.
QComboBox* MakePickBox(QWidget* parent, const char* name, const QStringList& items);

// The vertical two-position start switch of a recorder: 0 at the top (run),
// 1 at the bottom (stop); starts at 1. Tall enough to grab, with a tick at
// each position so it reads as a switch.
QSlider* MakeStartSwitch(QWidget* parent, const char* name, int tag);

// The switch with "Start" beside its top position and "Stop" beside its
// bottom one, as one block for a control row.
QWidget* StartSwitchBlock(QWidget* parent, QSlider* startSwitch);

// A pick list that is always as wide as its longest item, so no item text
// is ever cut; `horizontal` says whether it may grow beyond that.
void ShowWholeItems(QComboBox* box, QSizePolicy::Policy horizontal = QSizePolicy::Minimum);

// The chart's pop-up with "Kopieren als Bild" and "Kopieren als Text"; the
// two actions get the given object names when they are not null.
QMenu* MakeCopyMenu(QWidget* parent, const char* name, const char* pictureItem = nullptr,
                    const char* textItem = nullptr);

// The frame the three recorder pages share: the chart above a splitter the
// user can move, the control row below it, the chart's copy menu and a
// hidden memo that receives a copy of each text "Kopieren als Text" builds
// (the table itself comes from the recorder; nothing reads it back).
struct RecorderFrame {
    QSplitter* splitter;
    TDefDiagram* chart;
    QMenu* copyMenu;
    QWidget* controls;  // the page fills it, then calls FinishRecorderFrame
    QPlainTextEdit* memo;
};

struct RecorderNames {
    const char* page;
    const char* chart;
    const char* copyMenu;
    const char* memo;
    const char* pictureItem = nullptr;  // the copy menu's two actions
    const char* textItem = nullptr;
};

// The chart's start colours (navy, gray grid, silver text) and its captions.
void StyleRecorderChart(TDefDiagram& chart, const QString& captionX, const QString& captionY);

// Builds the frame on `page` with the chart's start colours and captions.
RecorderFrame BuildRecorderFrame(QWidget* page, const RecorderNames& names, const QString& captionX,
                                 const QString& captionY);

// The grid every page lays its control row out on.
QGridLayout* MakeControlGrid(QWidget* controls);

// Fixes the control row at the height its filled contents need.
void FinishRecorderFrame(const RecorderFrame& frame);

// The control row of a sweep page, in two rows beside its start switch, so
// that every item text stays whole in the narrow window: the time base, the
// page's own list if it has one (the Y-t channel) and "&Dauer"; below them
// the colour target and its colour.
struct SweepRowNames {
    const char* start;
    const char* timeBase;
    const char* dauer;
    const char* colorTarget;
    const char* color;
    const char* ownList = nullptr;  // the page's own list, if it has one
};

struct SweepRow {
    QSlider* start;
    QComboBox* timeBase;
    QComboBox* ownList;  // null without one
    QCheckBox* dauer;
    ColorBox* color;
    QComboBox* colorTarget;
};

// Fills the frame's control row; `ownItems` are the items of the page's own
// list (none without `names.ownList`).
SweepRow BuildSweepRow(const RecorderFrame& frame, const SweepRowNames& names, const QStringList& colorTargets,
                       const QStringList& ownItems = {});


// A chart colour picker for a recorder's control row; starts at navy.
ColorBox* MakeColorBox(QWidget* parent, const char* name);

}  // namespace movrant::ui
