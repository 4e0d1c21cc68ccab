#include "ui/widgets/adv_led.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/led_pictures.h"

TAMAdvLed::TAMAdvLed(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Fixed, so a layout or a caller's resize cannot make it anything but 13 x 13;
    // an owner that wants it larger (the I/O page on a large window) sets another fixed size.
    setFixedSize(movrant::kLedSize, movrant::kLedSize);
    WatchParent();
    LoadPicture();
}

void TAMAdvLed::LoadPicture() {
    pictureName_ = movrant::LedPictureName(ledType_, borderStyle_, ctl3D_);
    picture_ = movrant::LedPicture(pictureName_);
    update();
}

void TAMAdvLed::SetLedOn(bool on) {
    if (on == ledOn_) return;
    ledOn_ = on;
    ++numSwitch_;
    emit OnLedStateChanged(this, ledOn_, numSwitch_);
    update();
}

void TAMAdvLed::SetColorOn(const QColor& colour) {
    colorOn_ = colour;
    update();
}

void TAMAdvLed::SetColorOff(const QColor& colour) {
    colorOff_ = colour;
    update();
}

void TAMAdvLed::SetLedType(TLedType type) {
    if (type == ledType_) return;
    ledType_ = type;
    LoadPicture();
}

void TAMAdvLed::SetBorderStyle(TBorder border) {
    if (border == borderStyle_) return;
    borderStyle_ = border;
    if (borderStyle_ != TBorder::brDefault) ctl3D_ = true;
    LoadPicture();
}

void TAMAdvLed::SetCtl3D(bool on) {
    if (on == ctl3D_) return;
    ctl3D_ = on;
    if (!ctl3D_) borderStyle_ = TBorder::brDefault;
    LoadPicture();
}

// The lamp takes the colour of whatever it sits on.
QColor TAMAdvLed::OutsideColour() const {
    const QWidget* ground = parentWidget() ? parentWidget() : this;
    return ground->palette().color(ground->backgroundRole());
}

QImage TAMAdvLed::Render() const {
    QImage lamp = picture_.convertToFormat(QImage::Format_RGB32);
    const QRgb body = (ledOn_ ? colorOn_ : colorOff_).rgb();
    const QRgb outside = OutsideColour().rgb();
    const QRgb bodyRole = movrant::kLedBodyRole.rgb();
    const QRgb outsideRole = movrant::kLedOutsideRole.rgb();
    for (int y = 0; y < lamp.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(lamp.scanLine(y));
        for (int x = 0; x < lamp.width(); ++x) {
            if (line[x] == bodyRole) line[x] = body;
            else if (line[x] == outsideRole) line[x] = outside;
        }
    }
    return lamp;
}

void TAMAdvLed::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage picture = Render();
    if (picture.size() == size()) {
        painter.drawImage(QPoint(0, 0), picture);
        return;
    }
    // Made larger by its owner: the picture grows with it, smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

void TAMAdvLed::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

bool TAMAdvLed::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) WatchParent();
    return QWidget::event(event);
}

// A parent's palette reaches the lamp as its own PaletteChange only for the
// roles the lamp has not set itself, so the lamp also watches the parent.
void TAMAdvLed::WatchParent() {
    if (watchedParent_) watchedParent_->removeEventFilter(this);
    watchedParent_ = parentWidget();
    if (watchedParent_) watchedParent_->installEventFilter(this);
    update();
}

bool TAMAdvLed::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedParent_ && event->type() == QEvent::PaletteChange) update();
    return QWidget::eventFilter(watched, event);
}

void TAMAdvLed::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}
