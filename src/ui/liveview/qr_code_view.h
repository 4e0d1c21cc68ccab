#pragma once
// Shows the QR code of a text, black on white with its quiet zone, each
// module a whole number of pixels so a phone camera finds sharp edges; the
// code is as large as the widget allows, centred.
#include <QString>
#include <QWidget>

#include <optional>

#include "ui/liveview/qr_code.h"

namespace movrant::ui {

class QrCodeView final : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget* parent = nullptr);

    // Empty: nothing to show.
    void SetText(const QString& text);
    QString Text() const { return text_; }
    const std::optional<QrMatrix>& Matrix() const { return matrix_; }

    // Where module (0, 0) starts and how many pixels a module takes, at the
    // widget's present size.
    QPoint Origin() const;
    int ModulePixels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::optional<QrMatrix> matrix_;
};

}  // namespace movrant::ui
