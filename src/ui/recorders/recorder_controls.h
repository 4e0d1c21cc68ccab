#pragma once
// Building blocks the three recorder pages share.
#include <QStringList>

class ColorBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QWidget;
class TDefDiagram;

namespace movrant::ui {

// The 23 time bases of the Y-t and bit recorders; the leading blanks align
// the numbers in the list and are part of the texts.
QStringList TimeBaseItems();

// Lets a box share a narrow row with its neighbours.
void FitNarrowRow(QComboBox* box);

// A pick list (not editable) with `items`, named `name`.
QComboBox* MakePickBox(QWidget* parent, const char* name, const QStringList& items);

// The vertical two-position start switch of a recorder: 0 at the top (run),
// 1 at the bottom (stop); starts at 1.
QSlider* MakeStartSwitch(QWidget* parent, const char* name, int tag);

// The chart's pop-up with "Kopieren als Bild" and "Kopieren als Text"; the
// two actions get the given object names when they are not null.
QMenu* MakeCopyMenu(QWidget* parent, const char* name, const char* pictureItem = nullptr,
                    const char* textItem = nullptr);

// The frame the three recorder pages share: the chart above a splitter the
// user can move, the control row below it, the chart's copy menu and the
// hidden memo that builds the text export.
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

// Builds the frame on `page` with the chart's start colours and captions.
RecorderFrame BuildRecorderFrame(QWidget* page, const RecorderNames& names, const QString& captionX,
                                 const QString& captionY);

// Fixes the control row at the height its filled contents need.
void FinishRecorderFrame(const RecorderFrame& frame);

// A chart colour picker for a recorder's control row; starts at navy.
ColorBox* MakeColorBox(QWidget* parent, const char* name);

}  // namespace movrant::ui
