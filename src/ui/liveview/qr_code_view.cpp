/*
 * Draws the QR code of a text, scaled to the widget and centred. SetText encodes once per change,
 * and paintEvent draws the stored matrix on a white square that includes the quiet zone.
 */
#include "ui/liveview/qr_code_view.h"

#include <QPainter>

#include <algorithm>

namespace movrant::ui {

QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 120);
}

void QrCodeView::SetText(const QString& text) {
    text_ = text;
    // Empty text, or text too long to encode, leaves no matrix, and nothing is painted.
    matrix_ = text.isEmpty() ? std::nullopt : EncodeQr(text.toStdString());
    update();
}

// Example: a 25-module code (version 2) plus 2 × 4 quiet modules is 33 modules; in a 240-pixel
// widget that is 7 pixels each, using 231 pixels. The value is never below 1.
int QrCodeView::ModulePixels() const {
    if (!matrix_) return 0;
    const int modules = matrix_->width + 2 * kQrQuietZone;
    return std::max(1, std::min(width(), height()) / modules);
}

QPoint QrCodeView::Origin() const {
    if (!matrix_) return {};
    const int module = ModulePixels();
    const int side = (matrix_->width + 2 * kQrQuietZone) * module;
    // Continuing the example: (240 − 231) / 2 = 4, plus 4 × 7 = 28, puts the first module at 32.
    return {(width() - side) / 2 + kQrQuietZone * module, (height() - side) / 2 + kQrQuietZone * module};
}

QSize QrCodeView::sizeHint() const { return {240, 240}; }

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!matrix_) return;
    const int module = ModulePixels();
    const QPoint origin = Origin();
    const int quiet = kQrQuietZone * module;
    const int side = matrix_->width * module;
    // White under the code and its quiet zone gives readers the light border whatever the widget's
    // background.
    painter.fillRect(QRect(origin - QPoint(quiet, quiet), QSize(side + 2 * quiet, side + 2 * quiet)), Qt::white);
    for (int y = 0; y < matrix_->width; ++y) {
        for (int x = 0; x < matrix_->width; ++x) {
            if (!matrix_->Dark(x, y)) continue;
            painter.fillRect(origin.x() + x * module, origin.y() + y * module, module, module, Qt::black);
        }
    }
}

}  // namespace movrant::ui
