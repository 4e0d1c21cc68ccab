/*
 * Builds the about page: a large bold italic title in the palette's highlight colour with a hard
 * grey shadow, above a small underlined navy label of the version and notice lines that reports
 * left clicks.
 */
#include "ui/app/about_page.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/app/build_settings.h"

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Emits only when the release lands inside the label, so a press dragged off the label does
    // not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

AboutPage::AboutPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet1");

    RxLabel1 = new QLabel(QStringLiteral("\nMovrant\nDefinition"), this);
    RxLabel1->setObjectName("RxLabel1");
    RxLabel1->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(64);
    big.setBold(true);
    big.setItalic(true);
    RxLabel1->setFont(big);
    QPalette pal = RxLabel1->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));  // the active-caption colour
    RxLabel1->setPalette(pal);
    auto* shadow = new QGraphicsDropShadowEffect(RxLabel1);
    shadow->setOffset(3, 3);
    // A blur radius of zero gives a sharp offset copy of the text rather than a soft glow.
    shadow->setBlurRadius(0);
    shadow->setColor(QColor(128, 128, 128));
    RxLabel1->setGraphicsEffect(shadow);

    RxLabel2 = new ClickLabel(QString::fromUtf8(movrant::kVersionLine) + '\n' + QString::fromUtf8(movrant::kNoticeLine),
                              this);
    RxLabel2->setObjectName("RxLabel2");
    RxLabel2->setAlignment(Qt::AlignCenter);
    RxLabel2->setFixedHeight(29);
    RxLabel2->setCursor(Qt::PointingHandCursor);
    RxLabel2->setToolTip(QString::fromUtf8(movrant::kWebAddress));
    QFont small = RxLabel2->font();
    small.setPointSize(8);
    small.setUnderline(true);
    RxLabel2->setFont(small);
    QPalette linkPal = RxLabel2->palette();
    linkPal.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    RxLabel2->setPalette(linkPal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the title all spare height, while the link keeps its fixed 29 pixels at the
    // bottom.
    layout->addWidget(RxLabel1, 1);
    layout->addWidget(RxLabel2);
}
