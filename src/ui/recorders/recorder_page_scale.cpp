/*
 * Grows a recorder page's control row and chart with the window and brings them back to their
 * designed sizes. The constructor records, before any scaling, each control's minimum and maximum
 * size, each combo box's icon size and each layout's margins and spacing, then watches the page
 * for resizes. On a resize Fit picks a scale from the page size against kDesignedPage, and Apply
 * recomputes every recorded value from its designed value, never from the last grown one, so the
 * way back to 1.0 is exact. Apply also gives unstyled controls a proxy style with grown indicator
 * and slider metrics, one style object per scale, owned by this object.
 */
#include "ui/recorders/recorder_page_scale.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QProxyStyle>
#include <QSplitter>
#include <QWidget>

#include "ui/app/io_page_scale.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/recorder_controls.h"

namespace movrant::ui {
namespace {

// Zero, negative and QWIDGETSIZE_MAX (no limit) stay as they are, so a control without a minimum
// or maximum never gains one; other lengths are scaled by ScaledLength and capped at
// QWIDGETSIZE_MAX.
int Grown(int designed, double scale) {
    if (designed <= 0 || designed >= QWIDGETSIZE_MAX) return designed;
    return std::min(movrant::ScaledLength(designed, scale), QWIDGETSIZE_MAX);
}

QSize Grown(QSize designed, double scale) { return {Grown(designed.width(), scale), Grown(designed.height(), scale)}; }

QMargins Grown(QMargins m, double scale) {
    return {Grown(m.left(), scale), Grown(m.top(), scale), Grown(m.right(), scale), Grown(m.bottom(), scale)};
}

// A grid has separate horizontal and vertical spacing; any other layout takes one value, the
// horizontal one.
void SetSpacing(QLayout* layout, int horizontal, int vertical) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->setHorizontalSpacing(horizontal);
        grid->setVerticalSpacing(vertical);
    } else {
        layout->setSpacing(horizontal);
    }
}

// Only the check-box indicator and slider metrics grow; every other metric comes from the desktop
// style unchanged.
class GrownControlStyle final : public QProxyStyle {
public:
    GrownControlStyle(const QString& desktopStyle, double scale) : QProxyStyle(desktopStyle), scale_(scale) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int designed = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_SliderThickness:
            case PM_SliderLength:
            case PM_SliderControlThickness:
                return Grown(designed, scale_);
            default:
                return designed;
        }
    }

private:
    double scale_;
};

}  // namespace

// The font, whether the row set it itself, and the row's least width are read here, before any
// scale is applied, as the designed values Apply returns to.
RecorderPageScale::RecorderPageScale(const RecorderFrame& frame)
    : QObject(frame.splitter),
      page_(frame.splitter->parentWidget()),
      chart_(frame.chart),
      controls_(frame.controls),
      font_(frame.controls->font()),
      ownFont_(frame.controls->testAttribute(Qt::WA_SetFont)),
      designedRowWidth_(frame.controls->minimumSizeHint().width()) {
    // The row itself goes first, so its own sizes and layout are restored like its children's.
    QList<QWidget*> widgets = controls_->findChildren<QWidget*>();
    widgets.prepend(controls_);
    for (QWidget* w : widgets) {
        widgets_.push_back({w, w->minimumSize(), w->maximumSize(), w->testAttribute(Qt::WA_SetStyle)});
        if (auto* box = qobject_cast<QComboBox*>(w)) icons_.push_back({box, box->iconSize()});
        if (QLayout* layout = w->layout()) {
            const auto* grid = qobject_cast<QGridLayout*>(layout);
            // A box layout's single spacing is stored in both fields, and SetSpacing later uses
            // only the horizontal one for it.
            layouts_.push_back({layout, layout->contentsMargins(), grid ? grid->horizontalSpacing() : layout->spacing(),
                                grid ? grid->verticalSpacing() : layout->spacing()});
        }
    }
    page_->installEventFilter(this);
}

bool RecorderPageScale::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize) Fit();
    return QObject::eventFilter(watched, event);
}

// If the control row is still wider than the page, the scale drops one step of
// 1/kIoScaleStepsPerUnit at a time; the loop ends at the first fit or once scale_ is at or below
// 1.0.
void RecorderPageScale::Fit() {
    double scale = movrant::IoPageScale(page_->width(), page_->height(), kDesignedPage.width(), kDesignedPage.height());
    Apply(scale);
    // Texts do not grow quite in step with the page: a step smaller while the
    // control row would be cut.
    while (scale_ > 1.0 && controls_->minimumSizeHint().width() > page_->width()) {
        scale -= 1.0 / movrant::kIoScaleStepsPerUnit;
        Apply(scale);
    }
}

void RecorderPageScale::Apply(double scale) {
    // Repeated resizes within one step cost nothing, and the first resize at the designed size
    // does nothing because scale_ starts at 1.0.
    if (scale == scale_) return;
    scale_ = scale;
    chart_->SetScale(scale);
    if (scale == 1.0) {
        // An empty QFont() lets a row that had no font of its own inherit again, not keep a copied
        // one.
        controls_->setFont(ownFont_ ? font_ : QFont());
    } else {
        QFont font = font_;
        // Point-sized fonts scale by point size; pixel-sized ones, whose pointSizeF is not
        // positive, through ScaledLength.
        if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale);
        else font.setPixelSize(movrant::ScaledLength(font.pixelSize(), scale));
        controls_->setFont(font);
    }
    for (const DesignedIcons& d : icons_) {
        if (d.box) d.box->setIconSize(Grown(d.size, scale));
    }
    for (const DesignedLayout& d : layouts_) {
        if (!d.layout) continue;
        d.layout->setContentsMargins(Grown(d.margins, scale));
        SetSpacing(d.layout, Grown(d.horizontal, scale), Grown(d.vertical, scale));
    }
    QStyle* style = nullptr;  // the desktop's
    if (scale != 1.0) {
        // operator[] inserts a null entry for a new scale, so each distinct scale builds its style
        // once and later visits reuse it.
        QStyle*& grown = styles_[scale];
        if (!grown) {
            grown = new GrownControlStyle(QApplication::style()->name(), scale);
            grown->setParent(this);
        }
        style = grown;
    }
    for (const DesignedWidget& d : widgets_) {
        if (!d.widget) continue;
        // Controls with a style of their own keep it; the others get the grown style, or null at
        // 1.0, which returns them to the application's style.
        if (!d.ownStyle) d.widget->setStyle(style);
        d.widget->setMinimumSize(Grown(d.minimum, scale));
        d.widget->setMaximumSize(Grown(d.maximum, scale));
    }

    // At 1.0 the widget loop has already restored the row's designed height and minimum width.
    if (scale == 1.0) return;
    // The row's height follows its grown contents, as it did when it was built.
    if (QLayout* layout = controls_->layout()) layout->invalidate();
    controls_->setFixedHeight(controls_->sizeHint().height());
    // A grown row must not hold the window at its size: made smaller, the
    // page first gets the room and then steps down until the row fits.
    controls_->setMinimumWidth(designedRowWidth_);
}

}  // namespace movrant::ui
