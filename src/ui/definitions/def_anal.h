#pragma once
// TDefAnal: the needle meter of one analogue input. Without a definition the
// dial carries evenly spaced marks labelled from Scale and the needle stands
// at Value / Max of the arc; with one it carries the definition's marks and
// the needle follows its position table. A band below shows the raw Value.
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "definitions/sensor_definition.h"

class TDefAnal : public QWidget {
    Q_OBJECT
public:
    explicit TDefAnal(QWidget* parent = nullptr);

    // Each setter ignores a value equal to the current one or outside what it
    // accepts, and repaints only on an accepted change.
    bool IsDef() const { return isDef_; }
    void SetIsDef(bool isDef);
    QColor BKColor() const { return bkColor_; }
    void SetBKColor(const QColor& colour);
    QColor BBColor() const { return bbColor_; }
    void SetBBColor(const QColor& colour);
    QColor NeedleColor() const { return needleColor_; }
    void SetNeedleColor(const QColor& colour);
    std::int32_t Value() const { return value_; }
    void SetValue(std::int32_t value);
    std::int32_t Max() const { return max_; }
    void SetMax(std::int32_t max);      // above 1 only
    std::int32_t Minor() const { return minor_; }
    void SetMinor(std::int32_t minor);  // 0 to 10 only
    QString Scale() const { return scale_; }
    void SetScale(const QString& scale);  // 3 characters or more only
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // How much larger than designed the texts are drawn, with their distance
    // from the band: a meter made larger for a projector keeps its
    // proportions. 1 (the default) draws them as designed; values of 0 or
    // less are ignored.
    double TextScale() const { return textScale_; }
    void SetTextScale(double scale);

    // Copies the definition, shows it, and repaints, always.
    void SetDefinition(const movrant::SensorDefinition& definition);
    // Back to the Scale marks and Caption; the copy is kept for a later IsDef.
    void ClearDefinition();
    const movrant::SensorDefinition& Definition() const { return definition_; }

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Shows `menu` on a right click (null: no menu).
    void SetPopupMenu(QMenu* menu);
    QMenu* PopupMenu() const { return popupMenu_; }

    // The meter as it paints now, composed off-screen.
    QImage Render() const;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool isDef_ = false;
    QColor bkColor_;
    QColor bbColor_;
    QColor needleColor_ = Qt::black;
    std::int32_t value_ = 0;
    std::int32_t max_ = 255;
    std::int32_t minor_ = 1;
    QString scale_ = QStringLiteral("0;1;2;3;4;5");
    QString caption_ = QStringLiteral("Volt");
    movrant::SensorDefinition definition_{};
    int tag_ = 0;
    double textScale_ = 1.0;

    QPointer<QMenu> popupMenu_;
    bool clickArmed_ = false;
};
