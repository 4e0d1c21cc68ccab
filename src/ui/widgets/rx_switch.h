#pragma once
// TRxSwitch: a two-state switch with its caption above. A click, the space key
// or the caption's mnemonic (Alt+3 for "&3") toggles it.
#include <QString>
#include <QWidget>

class TRxSwitch : public QWidget {
    Q_OBJECT
public:
    explicit TRxSwitch(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    // "&3" shows "3" underlined and makes Alt+3 toggle the switch.
    void SetCaption(const QString& caption);

    bool StateOn() const { return stateOn_; }
    // Raises OnOn or OnOff exactly as a user toggle does; nothing when the
    // state stays the same.
    void SetStateOn(bool on);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // How much larger than designed caption and picture are drawn, and the
    // size the switch asks for with them: the I/O page grows its switches with
    // a large window. 1 (the default) draws them as designed; values of 0 or
    // less are ignored.
    double Scale() const { return scale_; }
    void SetScale(double scale);

    QSize sizeHint() const override;

signals:
    void OnOn();
    void OnOff();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect CaptionRect() const;
    QRect PictureRect() const;
    int UnscaledWidth() const;

    QString caption_;
    bool stateOn_ = false;
    int tag_ = 0;
    int shortcutId_ = 0;
    bool pressed_ = false;
    double scale_ = 1.0;
};
