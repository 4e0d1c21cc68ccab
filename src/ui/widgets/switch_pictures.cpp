/*
 * Draws the two switch pictures with QPainter into transparent premultiplied-ARGB images of
 * kSwitchPictureSize. SwitchPicture hands them out, drawing each picture once into a
 * function-local static on first use and returning that same image from then on.
 */
#include "ui/widgets/switch_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace movrant {
namespace {

QImage DrawSwitch(bool on) {
    QImage picture(kSwitchPictureSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Base plate.
    QLinearGradient plate(0, 0, 0, kSwitchPictureSize.height());
    plate.setColorAt(0, QColor(236, 236, 236));
    plate.setColorAt(1, QColor(168, 168, 168));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(plate);
    // The half-pixel offsets put the 1-pixel outline on pixel centres so it stays sharp. 14 × 28
    // plus the offset fills the 15 × 29 picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 14, 28), 3, 3);

    // Slot the lever moves in.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(45, 45, 45));
    p.drawRoundedRect(QRectF(4.5, 6.5, 6, 16), 2, 2);

    // Lever from the pivot in the slot to the knob, up for on, down for off.
    const QPointF pivot(7.5, 14.5);
    // The slot runs from 6.5 to 22.5, so the pivot at 14.5 is its middle and the knob sits beyond
    // either end of it.
    const QPointF knob(7.5, on ? 5.5 : 23.5);
    p.setPen(QPen(QColor(200, 200, 205), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, knob);

    // The shine's centre lies up and left of the knob, and its radius of 4.5 exceeds the knob's
    // radius of 4, so the end colour just reaches the rim.
    QRadialGradient shine(knob + QPointF(-1, -1), 4.5);
    if (on) {
        shine.setColorAt(0, QColor(200, 255, 200));
        shine.setColorAt(1, QColor(0, 170, 0));
    } else {
        shine.setColorAt(0, QColor(150, 150, 150));
        shine.setColorAt(1, QColor(50, 50, 50));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(shine);
    p.drawEllipse(knob, 4, 4);
    return picture;
}

}  // namespace

QImage SwitchPicture(bool on) {
    // C++ initialises function-local statics once, on the first call, even when several threads
    // call at the same time.
    static const QImage kOn = DrawSwitch(true);
    static const QImage kOff = DrawSwitch(false);
    return on ? kOn : kOff;
}

}  // namespace movrant
