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

// The "TY-Schreiber" page: chart above a splitter, the control row below.
class YtPage : public QWidget {
    Q_OBJECT
public:
    explicit YtPage(QWidget* parent = nullptr);

    TDefDiagram* YTDiagram;
    QMenu* PopupMenu2;
    QSplitter* Splitter;
    QSlider* ytstart;
    QComboBox* Timeyt;
    QComboBox* ytchannel;
    QCheckBox* YTDauer;
    ColorBox* ytcolor;
    QComboBox* ytcolorsel;
    QPlainTextEdit* ytmemo;  // hidden; receives a copy of each "Kopieren als Text"
};
