#include "ui/recorders/color_box.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The sixteen classic colours first, then a few extended ones; names in German.
constexpr NamedColor kColors[] = {
    {"Schwarz", 0x000000},   {"Kastanienbraun", 0x800000}, {"Grün", 0x008000},   {"Oliv", 0x808000},
    {"Marineblau", 0x000080}, {"Violett", 0x800080},       {"Petrol", 0x008080}, {"Grau", 0x808080},
    {"Silber", 0xC0C0C0},    {"Rot", 0xFF0000},            {"Limone", 0x00FF00}, {"Gelb", 0xFFFF00},
    {"Blau", 0x0000FF},      {"Fuchsie", 0xFF00FF},        {"Aqua", 0x00FFFF},   {"Weiß", 0xFFFFFF},
    {"Geldgrün", 0xC0DCC0},  {"Himmelblau", 0xA6CAF0},     {"Creme", 0xFFFBF0},  {"Mittelgrau", 0xA4A0A0},
};

QIcon Swatch(const QColor& color) {
    QPixmap pix(16, 12);
    pix.fill(color);
    QPainter p(&pix);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
    return QIcon(pix);
}

}  // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    for (const NamedColor& c : kColors) addItem(Swatch(QColor(c.rgb)), QString::fromUtf8(c.name), QColor(c.rgb));
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit ColorChanged(Selected()); });
}

QColor ColorBox::Selected() const { return currentData().value<QColor>(); }

void ColorBox::Select(const QColor& color) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).value<QColor>() == color) {
            setCurrentIndex(i);
            return;
        }
    }
    addItem(Swatch(color), QStringLiteral("Benutzerdefiniert"), color);
    setCurrentIndex(count() - 1);
}
