#pragma once
// TAMAdvLed: a 13 x 13 indicator lamp. Its shape picture is recoloured on
// every paint: the body in the on or off colour, the outside in the parent's
// colour, so the lamp sits on any panel without a frame.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/widgets/led_types.h"

class TAMAdvLed : public QWidget {
    Q_OBJECT
public:
    explicit TAMAdvLed(QWidget* parent = nullptr);

    TBorder BorderStyle() const { return borderStyle_; }
    // Raised or lowered also switches Ctl3D on.
    void SetBorderStyle(TBorder border);

    QColor ColorOff() const { return colorOff_; }
    void SetColorOff(const QColor& colour);
    QColor ColorOn() const { return colorOn_; }
    void SetColorOn(const QColor& colour);

    bool Ctl3D() const { return ctl3D_; }
    // Off also sets BorderStyle to brDefault: a flat lamp has no edge.
    void SetCtl3D(bool on);

    bool LedOn() const { return ledOn_; }
    void SetLedOn(bool on);

    TLedType LedType() const { return ledType_; }
    void SetLedType(TLedType type);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // How many times LedOn has changed since the lamp was made.
    int NumSwitch() const { return numSwitch_; }
    // The name of the shape picture in use, e.g. "AMRNDLED3DUP".
    QString PictureName() const { return pictureName_; }
    // The lamp as it paints now: body and outside recoloured.
    QImage Render() const;

signals:
    // After every change of LedOn; numSwitch counts this change too.
    void OnLedStateChanged(TAMAdvLed* sender, bool ledOn, int numSwitch);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LoadPicture();
    void WatchParent();
    QColor OutsideColour() const;

    TBorder borderStyle_ = TBorder::brRaised;
    QColor colorOff_{0, 128, 0};
    QColor colorOn_{0, 255, 0};
    bool ctl3D_ = true;
    bool ledOn_ = false;
    TLedType ledType_ = TLedType::ltRound;
    int tag_ = 0;
    int numSwitch_ = 0;

    QPointer<QWidget> watchedParent_;
    QString pictureName_;
    QImage picture_;
};
