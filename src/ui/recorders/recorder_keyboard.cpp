#include "ui/recorders/recorder_keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace movrant::ui {

void SetTabChain(const QList<QWidget*>& chain) {
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

FocusFrame::FocusFrame(QWidget* area) : QWidget(area), area_(area) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

int FocusFrame::PenWidth() const {
    // Grows with the control row's texts on a projector.
    return std::max(2, static_cast<int>(std::lround(area_->font().pointSizeF() / 4.5)));
}

void FocusFrame::Follow(QWidget* focused) {
    if (framed_) framed_->removeEventFilter(this);
    // Only focus that came by key is framed: a click shows where it went by
    // itself, and a frame left after it would go into "Kopieren als Bild".
    const bool byMouse = QGuiApplication::mouseButtons() != Qt::NoButton;
    const bool ours = focused && focused != this && !byMouse && area_->isAncestorOf(focused) &&
                      !qobject_cast<QSlider*>(focused);
    framed_ = ours ? focused : nullptr;
    if (!framed_) {
        hide();
        return;
    }
    framed_->installEventFilter(this);  // follows it when the row is laid out anew
    Place();
    show();
    raise();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == framed_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) Place();
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::Place() {
    if (!framed_) return;
    const int pen = PenWidth();
    const QRect control(framed_->mapTo(area_, QPoint(0, 0)), framed_->size());
    setGeometry(control.adjusted(-pen, -pen, pen, pen).intersected(area_->rect()));
    update();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int pen = PenWidth();
    QColor colour = palette().color(QPalette::Highlight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QRect r = rect();
    painter.drawRect(0, 0, r.width(), pen);
    painter.drawRect(0, r.height() - pen, r.width(), pen);
    painter.drawRect(0, 0, pen, r.height());
    painter.drawRect(r.width() - pen, 0, pen, r.height());
}

}  // namespace movrant::ui
