#pragma once
// What the X server shows of a widget, and where two pictures part.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QWidget>

#include <sstream>
#include <string>

namespace movrant::test {

// The widget's rectangle as the screen holds it now, not as the widget would
// paint itself.
inline QImage ScreenOf(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels where `shown` and `expected` differ, outside the pixels that
// differ between `exceptFrom` and `exceptTo` (pass the same picture twice to
// leave none out).
struct PixelDifference {
    int count = 0;
    std::string firstFew;  // "(x,y) shown #rrggbb expected #rrggbb; ..."
};

inline PixelDifference Differences(const QImage& shown, const QImage& expected, const QImage& exceptFrom,
                                   const QImage& exceptTo) {
    PixelDifference difference;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (exceptFrom.pixel(x, y) != exceptTo.pixel(x, y)) continue;
            const QRgb a = shown.pixel(x, y) & 0xFFFFFFu;
            const QRgb b = expected.pixel(x, y) & 0xFFFFFFu;
            if (a == b) continue;
            if (++difference.count <= 8) {
                std::ostringstream text;
                text << "(" << x << "," << y << ") shown " << QColor(a).name().toStdString() << " expected "
                     << QColor(b).name().toStdString() << "; ";
                difference.firstFew += text.str();
            }
        }
    }
    return difference;
}

}  // namespace movrant::test
