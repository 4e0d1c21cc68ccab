#pragma once
// One line of text in the free strip above a recorder chart's plot, right
// aligned with the plot: how far the recording has got and what the inputs
// read now, in the chart's font, so that it grows with the chart on a
// projector. Each piece in its own colour: the values in the colours of their
// traces. It lets the mouse through to the chart and its pop-up menu, and as
// part of the window it is in "Kopieren als Bild".
#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>

class TDefDiagram;

namespace movrant::ui {

class ChartStatusLine final : public QLabel {
    Q_OBJECT
public:
    struct Piece {
        QString text;
        QColor colour;  // invalid: the chart's text colour
    };

    explicit ChartStatusLine(TDefDiagram* chart);

    void Show(const QList<Piece>& pieces);
    // The pieces as plain text, a few blanks apart.
    QString Shown() const { return shown_; }

private:
    // Follows the chart's size, margins and font after every paint.
    void Place();

    TDefDiagram* chart_;
    QList<Piece> pieces_;
    QString shown_;
};

}  // namespace movrant::ui
