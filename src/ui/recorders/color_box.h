#pragma once
#include <QColor>
#include <QComboBox>

// A drop-down list of chart colours with a swatch in front of each name: the
// fixed colours, the desktop's colours named by their role, and "Keine".
//
// A desktop colour is taken from the application palette when it is picked,
// so the target gets the colour the teacher saw in the list; the swatches
// follow the palette while the box lives.
//
// "Keine" is an invalid QColor. The chart gives it its meaning: a background
// of none shows the page's own background, every other colour of none draws
// nothing (no trace, no marker, no grid, no labels).
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    // The picked colour; invalid for "Keine".
    QColor Selected() const;
    // Shows `color`: "Keine" for an invalid colour, else the first item of
    // that colour (the fixed colours come first); a colour the list lacks
    // gets an item "Eigene Farbe" of its own.
    void Select(const QColor& color);

signals:
    void ColorChanged(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RedrawSwatches();
};
