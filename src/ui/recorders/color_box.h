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

    // Adds "Standard", which picks the colour given to SetDefaultColor, and
    // makes the item of its own "Eigene Farbe …", which asks for any colour
    // in the colour dialog whenever the user chooses it. Until a colour is
    // taken there, the colour shown before stays in force; a cancelled
    // dialog goes back to it.
    void OfferDefaultAndCustom();
    void SetDefaultColor(const QColor& color);

signals:
    void ColorChanged(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    QColor ColourAt(int index) const;
    int OwnItem();
    void AskForOwnColour();
    void RedrawSwatches();

    bool askForOwn_ = false;
    int lastIndex_ = -1;    // the item shown last
    int returnIndex_ = -1;  // where a cancelled colour dialog goes back to
};
