#pragma once
// TCounter: a number shown as a row of digit pictures cut from a digit strip,
// like a mechanical counter or an LED display.
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

enum class TCounterType { ctSmall, ctTraditional, ctTypographical, ctLed, ctGold, ctUserdefined };

class TCounter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinDigits = 1;
    static constexpr int kMaxDigits = 20;
    static constexpr int kMaxValueLength = 20;

    explicit TCounter(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    TCounterType CounterType() const { return counterType_; }
    // ctUserdefined is refused while UserBitmap has no ten digit cells.
    void SetCounterType(TCounterType type);

    int NumDigits() const { return numDigits_; }
    // 1 to 20; other values are refused.
    void SetNumDigits(int digits);

    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

    QImage UserBitmap() const { return userBitmap_; }
    void SetUserBitmap(const QImage& strip);

    QString Value() const { return value_; }
    // Cut to 20 characters; decimal digits are expected.
    void SetValue(const QString& value);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // One digit place of the current strip.
    QSize CellSize() const { return cell_; }
    // The strip cell each place shows, left to right; -1 is a blank place
    // (a character that is not a decimal digit).
    std::vector<int> CellDigits() const;
    // The digit row at its natural size, NumDigits cells wide.
    QImage Composition() const;
    // The name of the built-in strip of a style; empty for ctUserdefined.
    static QString StripName(TCounterType type);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadStrip();
    static bool IsUsableStrip(const QImage& strip);
    QColor OwnColour() const;

    bool autoSize_ = true;
    TCounterType counterType_ = TCounterType::ctTraditional;
    int numDigits_ = 8;
    bool stretch_ = false;
    QImage userBitmap_;
    QString value_ = QStringLiteral("0");
    int tag_ = 0;

    QImage strip_;
    QSize cell_;
};
