/*
 * Builds the I/O page as one grid: four meters in sunken panels with their labels and pop-up
 * menus, a raised row of eight lamps and one of eight switches, each row with a three-digit
 * counter box in its middle, and the two hardware buttons. While the page is built, each control
 * with a size, margin or font to scale adds a closure to scalers_ that captures its designed
 * values. ApplyScale runs those closures for a new scale. resizeEvent picks the scale by comparing
 * the page with designed_, the grid's size hint taken once the last widget is added. It then steps
 * the scale down until the controls fit and pads the margins to centre them.
 */
#include "ui/app/io_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/app/io_page_scale.h"
#include "ui/definitions/def_anal.h"
#include "ui/popup_menu.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace {

// A 1-pixel sunken border. Callers make it 2 pixels larger than its child and move the child to
// (1, 1), so the border shows on all four sides.
QFrame* SunkenPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    return frame;
}

QFrame* RaisedPanel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

// An LED counter of three digits that starts by showing "0".
TCounter* MakeCounter(QWidget* parent, const char* name) {
    auto* counter = new TCounter(parent);
    counter->setObjectName(name);
    counter->SetCounterType(TCounterType::ctLed);
    counter->SetNumDigits(3);
    counter->SetValue(QStringLiteral("0"));
    return counter;
}

// At scale 2 the counter becomes 108 x 48 and its box 110 x 50.
constexpr QSize kCounterSize{54, 24};  // three LED cells
// The scalers and resizeEvent always work from these designed margins, never from the current
// ones. Centring padding therefore never adds up over repeated resizes.
constexpr QMargins kPageMargins{4, 2, 4, 2};

// The counter sits in a sunken box exactly three LED cells wide; a fourth
// digit (possible on the 10-bit board) runs past the box's edge and is cut.
QFrame* CounterBox(QWidget* parent, const char* counterName, TCounter** out) {
    // The box itself gets an empty object name; only the counter inside it is named.
    QFrame* box = SunkenPanel(parent, "");
    box->setFixedSize(kCounterSize + QSize(2, 2));
    *out = MakeCounter(box, counterName);
    (*out)->move(1, 1);
    return box;
}

using movrant::ScaledLength;

// Each side is rounded on its own. For example, 197 x 129 at 1.125 gives 221.625 and 145.125, so
// 222 x 145.
QSize Scaled(QSize designed, double scale) {
    return {ScaledLength(designed.width(), scale), ScaledLength(designed.height(), scale)};
}

// A text control's font at a scale; at 1 the inherited font again.
void ScaleFont(QWidget* widget, const QFont& designed, double scale) {
    // Setting a default QFont returns the widget to its parent's font, rather than keeping a fixed
    // copy of the designed one.
    if (scale == 1.0) {
        widget->setFont(QFont());
        return;
    }
    QFont font;
    // A point-sized font scales in points. A pixel-sized font reports a point size of -1, so its
    // pixel size is scaled and rounded instead.
    if (designed.pointSizeF() > 0) font.setPointSizeF(designed.pointSizeF() * scale);
    else font.setPixelSize(ScaledLength(designed.pixelSize(), scale));
    widget->setFont(font);
}

void ScaleMargins(QLayout* layout, QMargins designed, double scale) {
    layout->setContentsMargins(ScaledLength(designed.left(), scale), ScaledLength(designed.top(), scale),
                               ScaledLength(designed.right(), scale), ScaledLength(designed.bottom(), scale));
}

}  // namespace

IoPage::IoPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet2");
    auto* grid = new QGridLayout(this);
    // Kept so resizeEvent can read the grid's size hint and overwrite its margins.
    grid_ = grid;
    grid->setContentsMargins(kPageMargins);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    scalers_.push_back([grid](double scale) {
        ScaleMargins(grid, kPageMargins, scale);
        grid->setHorizontalSpacing(ScaledLength(6, scale));
        grid->setVerticalSpacing(ScaledLength(2, scale));
    });

    const char* captions[] = {"A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang"};
    // Only the first two meters get a tooltip; a null entry means none.
    const char* hints[] = {"Klick für Definitionsdatei laden", "Klick für Definitiosdatei laden", nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QStringLiteral("Analog %1").arg(i + 1), this);
        // The temporary Latin-1 bytes live until the end of this full expression, so the name is
        // still valid while SunkenPanel sets it.
        QFrame* panel = SunkenPanel(this, QStringLiteral("PanelAnal%1").arg(i + 1).toLatin1().constData());
        auto* meter = new TDefAnal(panel);
        meter->setObjectName(QStringLiteral("Anal%1").arg(i + 1));
        meter->setFixedSize(197, 129);
        meter->move(1, 1);
        meter->SetCaption(QString::fromUtf8(captions[i]));
        meter->SetTag(i + 1);
        // The meter's background colour comes from the page palette's Dark role.
        meter->SetBBColor(palette().color(QPalette::Dark));  // the application-workspace grey
        if (hints[i]) meter->setToolTip(QString::fromUtf8(hints[i]));
        panel->setFixedSize(197 + 2, 129 + 2);
        Anal[i] = meter;
        // The label's font is captured before any scaling, so every later scale multiplies the
        // designed size and never an already scaled one.
        const QFont labelFont = label->font();
        // The meter and its panel are resized together, the panel always 2 pixels larger.
        scalers_.push_back([label, labelFont, panel, meter](double scale) {
            ScaleFont(label, labelFont, scale);
            const QSize size = Scaled(QSize(197, 129), scale);
            meter->setFixedSize(size);
            meter->SetTextScale(scale);
            panel->setFixedSize(size + QSize(2, 2));
        });

        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("DefPopup%1").arg(i + 1));
        // The menu's Tag property and the meter's tag carry the same value, 1 to 4 for inputs A to
        // D.
        menu->setProperty("Tag", i + 1);
        meter->SetPopupMenu(menu);
        DefPopup[i] = menu;

        // Meters 1 and 2 take rows 0 and 1, meters 3 and 4 take rows 4 and 5. Rows 2 and 3 between
        // them hold the lamp and switch rows and the buttons.
        const int row = i < 2 ? 0 : 4;
        const int col = i % 2;
        grid->addWidget(label, row, col);
        grid->addWidget(panel, row + 1, col, Qt::AlignLeft | Qt::AlignTop);
    }

    // Row 2 left: the input lamps, bit 7 leftmost, around the input counter.
    QFrame* pin = RaisedPanel(this, "PIN");
    auto* pinRow = new QHBoxLayout(pin);
    pinRow->setContentsMargins(5, 4, 5, 4);
    pinRow->setSpacing(4);
    QFrame* inBox = CounterBox(pin, "Counterin", &Counterin);
    // Counting down puts bit 7 on the left, and the box goes in before bit 3, giving four lamps,
    // the counter, then four lamps. Names run from AMAdvLed2 for bit 7 to AMAdvLed9 for bit 0; bit
    // 5 gets tag 32.
    for (int bit = 7; bit >= 0; --bit) {
        if (bit == 3) pinRow->addWidget(inBox);
        auto* lamp = new TAMAdvLed(pin);
        lamp->setObjectName(QStringLiteral("AMAdvLed%1").arg(9 - bit));
        lamp->SetTag(1 << bit);
        lamp->SetColorOff(Qt::black);
        lamp->SetColorOn(Qt::yellow);
        Lamps[bit] = lamp;
        pinRow->addWidget(lamp);
        // The lamp's size at construction becomes its designed size for scaling.
        const QSize lampSize = lamp->size();
        scalers_.push_back([lamp, lampSize](double scale) { lamp->setFixedSize(Scaled(lampSize, scale)); });
    }
    // The counter is captured by value here, after CounterBox has filled Counterin.
    scalers_.push_back([pin, pinRow, inBox, counter = Counterin](double scale) {
        ScaleMargins(pinRow, QMargins(5, 4, 5, 4), scale);
        pinRow->setSpacing(ScaledLength(4, scale));
        // The digits are pictures: stretched over the larger counter.
        counter->SetStretch(scale != 1.0);
        counter->resize(Scaled(kCounterSize, scale));
        inBox->setFixedSize(Scaled(kCounterSize, scale) + QSize(2, 2));
        pin->updateGeometry();  // the page's layout asks the panel again at once
    });

    // Row 2 right: the output switches RxSwitch8 .. RxSwitch1 around the output counter.
    QFrame* pout = RaisedPanel(this, "Pout");
    auto* poutRow = new QHBoxLayout(pout);
    poutRow->setContentsMargins(3, 1, 3, 1);
    poutRow->setSpacing(0);
    QFrame* outBox = CounterBox(pout, "Counterout", &Counterout);
    // RxSwitch8, with tag 128, lands leftmost and RxSwitch1, with tag 1, rightmost, with the
    // output counter between bits 4 and 3.
    for (int bit = 7; bit >= 0; --bit) {
        if (bit == 3) poutRow->addWidget(outBox);
        auto* sw = new TRxSwitch(pout);
        sw->setObjectName(QStringLiteral("RxSwitch%1").arg(bit + 1));
        sw->SetCaption(QStringLiteral("&%1").arg(bit));
        sw->SetTag(1 << bit);
        Switches[bit] = sw;
        poutRow->addWidget(sw);
        scalers_.push_back([sw](double scale) {
            sw->SetScale(scale);
            // As designed the row gives each switch what is left; larger, each keeps its proportions.
            if (scale == 1.0) {
                sw->setMinimumSize(0, 0);
                sw->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                // The size hint is read after SetScale has been called.
                sw->setFixedSize(sw->sizeHint());
            }
        });
    }
    // The output row's spacing is 0, so only its margins and counter need scaling.
    scalers_.push_back([pout, poutRow, outBox, counter = Counterout](double scale) {
        ScaleMargins(poutRow, QMargins(3, 1, 3, 1), scale);
        counter->SetStretch(scale != 1.0);
        counter->resize(Scaled(kCounterSize, scale));
        outBox->setFixedSize(Scaled(kCounterSize, scale) + QSize(2, 2));
        pout->updateGeometry();
    });
    grid->addWidget(pin, 2, 0);
    grid->addWidget(pout, 2, 1);

    NoHard = new QPushButton(QStringLiteral("Hardware &ignorieren"), this);
    NoHard->setObjectName("NoHard");
    HardFind = new QPushButton(QStringLiteral("Hardware &suchen"), this);
    HardFind->setObjectName("HardFind");
    for (QPushButton* b : {NoHard, HardFind}) {
        b->setFixedSize(205, 25);
        const QFont buttonFont = b->font();
        scalers_.push_back([b, buttonFont](double scale) {
            b->setFixedSize(Scaled(QSize(205, 25), scale));
            ScaleFont(b, buttonFont, scale);
        });
    }
    grid->addWidget(NoHard, 3, 0, Qt::AlignLeft);
    grid->addWidget(HardFind, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    // Taken after every widget is added and before any scaler has run, so it is the grid's size
    // hint at scale 1.
    designed_ = grid->sizeHint();
}

void IoPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For example, with designed_ of 430 x 455 and a 900 x 700 page, the ratios are 2.09 and 1.54,
    // which gives 1.5.
    ApplyScale(movrant::IoPageScale(width(), height(), designed_.width(), designed_.height()));
    if (scale_ == 1.0) return;
    // ApplyScale returns early when the scale is unchanged, which would leave the centring padding
    // from the last resize. Resetting the margins here lets the size hint be measured cleanly.
    ScaleMargins(grid_, kPageMargins, scale_);
    // Texts do not grow quite in step with the pictures: a step smaller where
    // the controls would not fit.
    while (scale_ > 1.0 && !rect().contains(QRect(QPoint(0, 0), grid_->sizeHint())))
        ApplyScale(scale_ - 1.0 / movrant::kIoScaleStepsPerUnit);
    if (scale_ == 1.0) return;
    // Larger than designed, the controls gather in the middle of the page:
    // what they leave free goes to the margins, evenly.
    const QSize free = (size() - grid_->sizeHint()).expandedTo(QSize(0, 0));
    const QMargins scaled = grid_->contentsMargins();
    grid_->setContentsMargins(scaled.left() + free.width() / 2, scaled.top() + free.height() / 2,
                              scaled.right() + free.width() - free.width() / 2,
                              scaled.bottom() + free.height() - free.height() / 2);
}

void IoPage::ApplyScale(double scale) {
    // Skipping an unchanged scale keeps the scalers from rerunning on every pixel of a resize.
    // When they do run, they run in the order they were added.
    if (scale == scale_) return;
    scale_ = scale;
    for (const auto& scaler : scalers_) scaler(scale);
}
