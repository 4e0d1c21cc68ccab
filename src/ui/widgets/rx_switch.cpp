/*
 * A two-state switch that shows a caption above a picture from SwitchPicture. A left click
 * released inside it, a bare Space or the caption's mnemonic shortcut each toggle it through
 * SetStateOn, which repaints and emits OnOn or OnOff. Layout is worked out in design pixels and
 * scaled by scale_ only at paint time, so CaptionRect and PictureRect do not change with the
 * scale.
 */
#include "ui/widgets/rx_switch.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ui/widgets/switch_pictures.h"

namespace {
// Eight switches and the output counter share half of the I/O page.
constexpr QSize kSwitchSize{18, 45};
constexpr int kCaptionHeight = 15;
}  // namespace

TRxSwitch::TRxSwitch(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    resize(kSwitchSize);
}

// QSize times a double rounds each side, so scale 1.5 gives 27 x 68 (67.5 rounds up).
QSize TRxSwitch::sizeHint() const { return scale_ == 1.0 ? kSwitchSize : kSwitchSize * scale_; }

void TRxSwitch::SetScale(double scale) {
    // The !(scale > 0) form also refuses NaN, because every comparison with NaN is false.
    if (!(scale > 0) || scale == scale_) return;
    scale_ = scale;
    updateGeometry();
    update();
}

void TRxSwitch::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    // The old mnemonic is released before the new one is grabbed, so only the current caption's
    // accelerator stays registered. A caption with no & mnemonic leaves shortcutId_ at 0.
    if (shortcutId_ != 0) releaseShortcut(shortcutId_);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    shortcutId_ = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
    update();
}

void TRxSwitch::SetStateOn(bool on) {
    if (on == stateOn_) return;
    stateOn_ = on;
    update();
    if (stateOn_) emit OnOn();
    else emit OnOff();
}

bool TRxSwitch::event(QEvent* event) {
    // shortcutId_ 0 means no shortcut is held. A disabled switch still consumes its own shortcut
    // event, but it does not toggle.
    if (event->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(event)->shortcutId() == shortcutId_ && shortcutId_ != 0) {
        if (isEnabled()) SetStateOn(!stateOn_);
        return true;
    }
    return QWidget::event(event);
}

// Both in the switch's own units: pixels as designed, before the scale.
QRect TRxSwitch::CaptionRect() const { return QRect(0, 0, UnscaledWidth(), kCaptionHeight); }

QRect TRxSwitch::PictureRect() const {
    const QSize size = movrant::kSwitchPictureSize;
    return QRect((UnscaledWidth() - size.width()) / 2, kCaptionHeight + 1, size.width(), size.height());
}

int TRxSwitch::UnscaledWidth() const {
    // This maps the real width back to design pixels; for example, width 27 at scale 1.5 gives 18.
    return scale_ == 1.0 ? width() : static_cast<int>(width() / scale_);
}

void TRxSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (scale_ != 1.0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale_, scale_);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.drawText(CaptionRect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     caption_);
    painter.drawImage(PictureRect().topLeft(), movrant::SwitchPicture(stateOn_));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = CaptionRect().adjusted(1, 0, -1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TRxSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

// Toggles on release inside, so a press dragged off the switch changes nothing.
void TRxSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        // position() is in real widget pixels, not scaled ones, so the test uses rect() and not
        // the design-size rectangles.
        if (rect().contains(event->position().toPoint())) SetStateOn(!stateOn_);
    }
    QWidget::mouseReleaseEvent(event);
}

void TRxSwitch::keyPressEvent(QKeyEvent* event) {
    // Only Space with no modifiers toggles; every other key goes on to the base class.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        SetStateOn(!stateOn_);
        return;
    }
    QWidget::keyPressEvent(event);
}
