#pragma once
// Building blocks the three recorder pages share.
#include <QStringList>

class QComboBox;
class QMenu;
class QSlider;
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

// The chart's pop-up with "Kopieren als Bild" and "Kopieren als Text".
QMenu* MakeCopyMenu(QWidget* parent, const char* name);

// Colours and captions every recorder chart starts with.
void ApplyChartDefaults(TDefDiagram* chart, const QString& captionX, const QString& captionY);

}  // namespace movrant::ui
