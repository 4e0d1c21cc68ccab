#pragma once
#include <QColor>
#include <QComboBox>

// A drop-down list of named colours with a swatch in front of each name, for
// picking a chart colour.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    QColor Selected() const;
    // Selects `color` if it is in the list; otherwise adds it as "Benutzerdefiniert".
    void Select(const QColor& color);

signals:
    void ColorChanged(const QColor& color);
};
