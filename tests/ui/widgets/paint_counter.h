#pragma once
// Counts the paint events a widget really receives, so a test can tell a
// repaint from none. Show the widget, call Settle(), then act and Settle().
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }

    // Shows the widget and lets the first paints pass; the count starts at 0.
    bool ShowAndSettle() {
        widget_->window()->show();
        const bool exposed = QTest::qWaitForWindowExposed(widget_->window());
        Settle();
        paints = 0;
        return exposed;
    }
    // Delivers the pending update requests.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QWidget* widget_;
};
