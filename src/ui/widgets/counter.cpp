#include "ui/widgets/counter.h"

#include <QPainter>

#include "ui/widgets/digit_strips.h"

namespace {
constexpr int kStripCells = 10;
}

TCounter::TCounter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    LoadStrip();
    resize(numDigits_ * cell_.width(), cell_.height());
}

QString TCounter::StripName(TCounterType type) {
    switch (type) {
        case TCounterType::ctSmall: return QStringLiteral("SMALL");
        case TCounterType::ctTraditional: return QStringLiteral("TRAD");
        case TCounterType::ctTypographical: return QStringLiteral("TYPO");
        case TCounterType::ctLed: return QStringLiteral("LED");
        case TCounterType::ctGold: return QStringLiteral("GOLD");
        case TCounterType::ctUserdefined: break;
    }
    return {};
}

// A strip needs at least one pixel per digit cell; anything less could not
// show a digit and would give the control a width of nothing.
bool TCounter::IsUsableStrip(const QImage& strip) {
    return strip.width() >= kStripCells && strip.height() > 0;
}

void TCounter::LoadStrip() {
    strip_ = counterType_ == TCounterType::ctUserdefined ? userBitmap_
                                                          : movrant::DigitStrip(StripName(counterType_));
    cell_ = QSize(strip_.width() / kStripCells, strip_.height());
}

void TCounter::SetValue(const QString& value) {
    const QString cut = value.left(kMaxValueLength);
    if (cut == value_) return;
    value_ = cut;
    if (autoSize_ && numDigits_ < value_.size()) SetNumDigits(static_cast<int>(value_.size()));
    update();
}

void TCounter::SetNumDigits(int digits) {
    if (digits < kMinDigits || digits > kMaxDigits) return;
    if (autoSize_ && digits < value_.size()) digits = static_cast<int>(value_.size());
    if (digits == numDigits_) return;
    numDigits_ = digits;
    if (!stretch_) resize(numDigits_ * cell_.width(), height());
    // A stretched row keeps its size but now holds another number of places.
    update();
}

void TCounter::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    if (autoSize_ && numDigits_ < value_.size()) SetNumDigits(static_cast<int>(value_.size()));
}

void TCounter::SetCounterType(TCounterType type) {
    if (type == counterType_) return;
    if (type == TCounterType::ctUserdefined && !IsUsableStrip(userBitmap_)) return;
    counterType_ = type;
    LoadStrip();
    update();
}

void TCounter::SetStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    if (!stretch_) resize(numDigits_ * cell_.width(), cell_.height());
    update();
}

void TCounter::SetUserBitmap(const QImage& strip) {
    userBitmap_ = strip;
    if (counterType_ != TCounterType::ctUserdefined) {
        SetCounterType(TCounterType::ctUserdefined);
        return;
    }
    // Already user-defined: show the new digits at once rather than keeping a
    // stale copy of the previous strip. An unusable bitmap keeps the old one.
    if (IsUsableStrip(userBitmap_)) {
        LoadStrip();
        update();
    }
}

std::vector<int> TCounter::CellDigits() const {
    std::vector<int> cells(static_cast<std::size_t>(numDigits_), 0);  // leading zeros
    const int length = static_cast<int>(value_.size());
    const int firstPlace = numDigits_ - length;
    // With AutoSize off a longer Value shows its last NumDigits characters,
    // the way a mechanical counter shows only its lowest wheels.
    for (int i = 0; i < length; ++i) {
        const int place = firstPlace + i;
        if (place < 0) continue;
        const char16_t c = value_[i].unicode();
        cells[static_cast<std::size_t>(place)] = (c >= u'0' && c <= u'9') ? c - u'0' : -1;
    }
    return cells;
}

QColor TCounter::OwnColour() const { return palette().color(backgroundRole()); }

QImage TCounter::Composition() const {
    QImage row(numDigits_ * cell_.width(), cell_.height(), QImage::Format_RGB32);
    if (row.isNull()) return row;
    row.fill(OwnColour());
    QPainter painter(&row);
    const std::vector<int> cells = CellDigits();
    for (std::size_t place = 0; place < cells.size(); ++place) {
        const int digit = cells[place];
        if (digit < 0) continue;
        painter.drawImage(QPoint(static_cast<int>(place) * cell_.width(), 0), strip_,
                          QRect(digit * cell_.width(), 0, cell_.width(), cell_.height()));
    }
    return row;
}

void TCounter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), OwnColour());  // the control is opaque beyond its digits too
    const QImage row = Composition();
    if (row.isNull()) return;
    if (stretch_) painter.drawImage(rect(), row);
    else painter.drawImage(QPoint(0, 0), row);
}
