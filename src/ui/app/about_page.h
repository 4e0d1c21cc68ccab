#pragma once
#include <QLabel>
#include <QWidget>

// A label that reports a left click, for the about page's link.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The "Movrant" page: the program's name large and shadowed, and a two-line
// link to the maker's web address along the bottom edge.
class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);

    QLabel* RxLabel1;
    ClickLabel* RxLabel2;
};
