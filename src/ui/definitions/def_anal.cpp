#include "ui/definitions/def_anal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "ui/definitions/meter_dial.h"
#include "definitions/meter_geometry.h"
#include "ui/qt_text.h"

namespace {

constexpr QSize kDefaultSize{190, 145};
constexpr std::int32_t kMinorLimit = 10;
constexpr qsizetype kShortestScale = 3;
// Qt has no role for the colour of inactive title bars; this is the usual one.
const QColor kInactiveCaption{191, 205, 219};

// The meter keeps its own small sans-serif font, whatever the window's font.
QFont MeterFont(double scale) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    if (scale == 1.0) font.setPointSize(8);
    else font.setPointSizeF(8 * scale);
    return font;
}

// A text point above or below the band, its distance from the band scaled.
movrant::MeterPoint FromBand(movrant::MeterPoint point, int bandTop, double scale) {
    if (scale == 1.0) return point;
    return {point.x, bandTop + static_cast<int>(std::lround((point.y - bandTop) * scale))};
}

QPoint ToQPoint(movrant::MeterPoint p) { return {p.x, p.y}; }

// Text whose top edge is centred on `anchor`, on an opaque ground.
void DrawTopCentred(QPainter& painter, movrant::MeterPoint anchor, const QString& text,
                    const QColor& ground, const QColor& ink) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const QRect box(anchor.x - width / 2, anchor.y, width, metrics.height());
    painter.fillRect(box, ground);
    const QPen linePen = painter.pen();
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setPen(linePen);
}

}  // namespace

TDefAnal::TDefAnal(QWidget* parent)
    : QWidget(parent),
      bkColor_(QApplication::palette().color(QPalette::Base)),
      bbColor_(kInactiveCaption) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kDefaultSize);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (popupMenu_) popupMenu_->popup(mapToGlobal(at));
    });
}

void TDefAnal::SetIsDef(bool isDef) {
    if (isDef == isDef_) return;
    isDef_ = isDef;
    update();
}

void TDefAnal::SetBKColor(const QColor& colour) {
    if (colour == bkColor_) return;
    bkColor_ = colour;
    update();
}

void TDefAnal::SetBBColor(const QColor& colour) {
    if (colour == bbColor_) return;
    bbColor_ = colour;
    update();
}

void TDefAnal::SetNeedleColor(const QColor& colour) {
    if (colour == needleColor_) return;
    needleColor_ = colour;
    update();
}

void TDefAnal::SetValue(std::int32_t value) {
    if (value == value_) return;
    value_ = value;
    update();
}

void TDefAnal::SetMax(std::int32_t max) {
    if (max <= 1 || max == max_) return;
    max_ = max;
    update();
}

void TDefAnal::SetMinor(std::int32_t minor) {
    if (minor < 0 || minor > kMinorLimit || minor == minor_) return;
    minor_ = minor;
    update();
}

void TDefAnal::SetScale(const QString& scale) {
    if (scale.size() < kShortestScale || scale == scale_) return;
    scale_ = scale;
    update();
}

void TDefAnal::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void TDefAnal::SetDefinition(const movrant::SensorDefinition& definition) {
    definition_ = definition;
    isDef_ = true;
    update();
}

void TDefAnal::ClearDefinition() {
    isDef_ = false;
    update();
}

void TDefAnal::SetTextScale(double scale) {
    if (!(scale > 0) || scale == textScale_) return;
    textScale_ = scale;
    update();
}

void TDefAnal::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

QImage TDefAnal::Render() const {
    const int w = width();
    const int h = height();
    QImage picture(w, h, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    const movrant::MeterGeometry g = movrant::MeterGeometry::For(w, h);
    const QColor ink = palette().color(QPalette::WindowText);

    QPainter painter(&picture);
    painter.setFont(MeterFont(textScale_));

    painter.fillRect(0, 0, w, g.bandTop, bkColor_);
    const QString caption = isDef_ ? movrant::ToQString(definition_.Unit.View()) : caption_;
    DrawTopCentred(painter, FromBand(g.CaptionPoint(), g.bandTop, textScale_), caption, bkColor_, ink);

    painter.setPen(QPen(Qt::black, 0));
    const auto dial = isDef_ ? movrant::DefinitionDial(definition_) : movrant::ScaleDial(scale_, minor_);
    for (const movrant::DialItem& item : dial) {
        if (item.kind == movrant::DialItem::Kind::Tick)
            painter.drawLine(ToQPoint(g.At(item.angle, item.from)), ToQPoint(g.At(item.angle, item.to)));
        else
            DrawTopCentred(painter, g.At(item.angle, movrant::kLabelFactor), item.text, bkColor_, ink);
    }

    const double needle = isDef_ ? movrant::DefinitionNeedleAngle(definition_, value_)
                                 : movrant::ScaleNeedleAngle(value_, max_);
    painter.setPen(QPen(needleColor_, 0));
    painter.drawLine(ToQPoint(g.pivot), ToQPoint(g.At(needle, movrant::kTickLongOuter)));

    // The band hides the needle's lower part; its pivot lies inside the band.
    if (g.bandTop < h) painter.fillRect(0, g.bandTop, w, h - g.bandTop, bbColor_);
    DrawTopCentred(painter, FromBand(g.ValuePoint(), g.bandTop, textScale_), QString::number(value_), bbColor_, ink);
    return picture;
}

// Composed off-screen and copied in one step: the meter repaints up to a
// hundred times a second and must not flicker.
void TDefAnal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Render());
}

void TDefAnal::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) clickArmed_ = true;
    QWidget::mousePressEvent(event);
}

void TDefAnal::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clickArmed_) {
        clickArmed_ = false;
        if (rect().contains(event->position().toPoint())) emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

// The second press of a double click is a double click only, not a click too.
void TDefAnal::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickArmed_ = false;
        emit doubleClicked();
    }
    // Not the base class: it would pass the press on and arm a click.
    event->accept();
}
