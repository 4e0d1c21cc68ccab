#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSlider;
class QSplitter;
class ColorBox;
class TDefDiagram;

// The "XY-Schreiber" page: chart above a splitter, the control panel below.
class XyPage : public QWidget {
    Q_OBJECT
public:
    explicit XyPage(QWidget* parent = nullptr);

    TDefDiagram* xydiagram;
    QMenu* xymenu;
    QSplitter* Splitter;
    QComboBox* xytime;
    QSlider* xystart;
    QComboBox* ComboBoxXYX;
    QComboBox* ComboBoxXYY;
    QLabel* LabelX;
    QLabel* LabelY;
    ColorBox* xycolor;
    QMenu* xypop;
    QProgressBar* xybar;
    QPlainTextEdit* xymemo;  // hidden; receives a copy of each "Kopieren als Text"
};
