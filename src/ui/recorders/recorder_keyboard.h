#pragma once
// A recorder page worked from the keyboard: Tab walks its controls in the
// order the page shows them, and whichever control has the focus gets a
// frame in the desktop's highlight colour that a class can see from the back
// row (the styles' own hint is a faint dotted line, if any).
#include <QList>
#include <QPointer>
#include <QWidget>

namespace movrant::ui {

// Tab goes from each control of `chain` to the next, Shift+Tab back; null
// entries (a list a page does not have) are left out.
void SetTabChain(const QList<QWidget*>& chain);

// Drawn round the focused control inside `area`; the start switches draw
// their own frame and are left to it. Lets the mouse through.
class FocusFrame final : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget* area);

    // The control framed now; null while the focus is elsewhere.
    QWidget* Framed() const { return framed_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QWidget* focused);
    void Place();
    int PenWidth() const;

    QWidget* area_;
    QPointer<QWidget> framed_;
};

}  // namespace movrant::ui
