#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class ColorBox;
class TDefDiagram;

// The "Bit-Schreiber" page: the eight digital inputs as logic traces.
class BitPage : public QWidget {
    Q_OBJECT
public:
    explicit BitPage(QWidget* parent = nullptr);

    TDefDiagram* dddiagram;
    QMenu* ddmenu;
    QSplitter* Splitter;
    QSlider* ddstart;
    QComboBox* timedd;
    QCheckBox* bitdauer;
    ColorBox* ddcolor;
    QComboBox* ddcolorsel;
    QPlainTextEdit* ddmemo;  // hidden; receives a copy of each "Kopieren als Text"
};
