#include "ui/recorders/xy_control.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "hardware/operations.h"
#include "recorders/board_readings.h"
#include "recorders/xy_export.h"
#include "ui/chart/def_diagram.h"
#include "ui/definitions/def_anal.h"
#include "ui/qt_text.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/xy_page.h"

namespace movrant::ui {
namespace {

rec::BoardReadings gLayerReadings;

// The tick's drawing on the chart's canvas: the marker in exclusive-or, the
// trace copied in the trace colour; the pen is left in copy mode, so paints
// always find it there. Only the drawn pixels go to the screen.
class ChartSink final : public rec::XyCursorSink {
public:
    ChartSink(TDefDiagram& chart, const QColor& lineColor) : chart_(chart), lineColor_(lineColor) {}

    void ToggleCursor(rec::XyChartPoint point) override {
        chart_.GetCanvas().SetPenMode(PenMode::Xor);
        chart_.DrawPoint(point.x, point.y);
        chart_.GetCanvas().SetPenMode(PenMode::Copy);
    }
    void DrawSegment(int, double x1, double y1, double x2, double y2) override {
        chart_.SetColorLine(lineColor_);
        chart_.DrawLine(x1, y1, x2, y2);
    }

private:
    TDefDiagram& chart_;
    QColor lineColor_;
};

// "Messfolge": Sehr Schnell, Schnell, Mittel, Langsam, Sehr Langsam.
constexpr int kIntervalsMs[] = {10, 100, 1000, 5000, 60000};
constexpr int kDefaultIntervalMs = 100;

char LocaleDecimalSeparator() { return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

TDiaType DiaTypeOf(const rec::XyAxisSetup& setup) {
    const bool defX = setup.kindX == rec::XyAxisKind::Definition;
    const bool defY = setup.kindY == rec::XyAxisKind::Definition;
    if (defX && defY) return ltXDEFYDEF;
    if (defY) return ltXLINYDEF;
    if (defX) return ltXDEFYLIN;
    return ltXLINYLIN;
}

}  // namespace

XyControl::XyControl(XyPage& page, const Meters& meters, const InputDefinitionSet& definitions,
                     const double& countsPerVolt, std::function<void()> noHardClick, QObject* parent)
    : QObject(parent),
      xytimer(new QTimer(this)),
      page_(page),
      meters_(meters),
      definitions_(definitions),
      countsPerVolt_(countsPerVolt),
      noHardClick_(std::move(noHardClick)),
      source_(&gLayerReadings) {
    xytimer->setObjectName("xytimer");
    xytimer->setTimerType(Qt::PreciseTimer);
    connect(xytimer, &QTimer::timeout, this, &XyControl::xytimerTimer);
    connect(page_.xytime, &QComboBox::currentIndexChanged, this, &XyControl::xytimeChange);
    connect(page_.xystart, &QSlider::valueChanged, this, &XyControl::xystartChange);
    connect(page_.ComboBoxXYX, &QComboBox::currentIndexChanged, this, &XyControl::ComboBoxXYYChange);
    connect(page_.ComboBoxXYY, &QComboBox::currentIndexChanged, this, &XyControl::ComboBoxXYYChange);
    connect(page_.xydiagram, &TDefDiagram::OnPainted, this, &XyControl::xydiagramPainted);
    connect(page_.xycolor, &ColorBox::ColorChanged, this, &XyControl::xycolorChange);
    const struct {
        const char* name;
        void (XyControl::*handler)();
    } targets[] = {{"Hintergrund1", &XyControl::Hintergrund1Click},
                   {"Gitter1", &XyControl::Gitter1Click},
                   {"StiftA1", &XyControl::StiftA1Click},
                   {"StiftB1", &XyControl::StiftB1Click},
                   {"Schrift1", &XyControl::Schrift1Click}};
    for (const auto& t : targets) {
        if (QAction* item = page_.xypop->findChild<QAction*>(t.name))
            connect(item, &QAction::triggered, this, t.handler);
    }
    // The pop-up's copy items, and the save items below them.
    Export = new RecorderExport(
        page_.xymenu, page_.window(), [this] { return ExportText(); }, page_.xymemo);

    xytimeChange();
    page_.xybar->setMaximum(rec::kXyGaugeMaximum);
    page_.xybar->setValue(recorder_.GaugePosition());
    xytimer->start();
}

XyControl::~XyControl() = default;

void XyControl::SetReadingSource(rec::ReadingSource* source) { source_ = source ? source : &gLayerReadings; }

bool XyControl::TestDef(int n) const {
    if (n < 1 || n > 4) return false;
    const TDefAnal* meter = meters_[static_cast<std::size_t>(n - 1)];
    return meter && meter->IsDef();
}

rec::XyAxes XyControl::CurrentAxes() const {
    rec::XyAxes axes{page_.ComboBoxXYX->currentIndex() + 1, page_.ComboBoxXYY->currentIndex() + 1, {}};
    axes.scales.countsPerVolt = countsPerVolt_;
    for (int n = 1; n <= 4; ++n) {
        if (TestDef(n))
            axes.scales.definitions[static_cast<std::size_t>(n - 1)] = &definitions_[static_cast<std::size_t>(n - 1)];
    }
    return axes;
}

void XyControl::xytimerTimer() {
    const rec::XyAxes axes = CurrentAxes();
    ChartSink sink(*page_.xydiagram, lineColor_);
    const rec::XyTickResult tick = recorder_.Tick(axes, *source_, sink);
    if (tick.outcome == rec::XyTickOutcome::NoAnswer) {
        noHardClick_();
        return;
    }
    const char separator = LocaleDecimalSeparator();
    page_.LabelX->setText(ToQString(rec::XyLabelText(tick.raw.RawX, axes.inputX, axes.scales, separator)));
    page_.LabelY->setText(ToQString(rec::XyLabelText(tick.raw.RawY, axes.inputY, axes.scales, separator)));
    if (tick.outcome == rec::XyTickOutcome::Recorded) page_.xybar->setValue(recorder_.GaugePosition());
    if (tick.outcome == rec::XyTickOutcome::Full) {
        page_.xybar->setValue(recorder_.GaugePosition());
        // The core has stopped already; moving the switch down only shows it.
        page_.xystart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
    }
}

void XyControl::xytimeChange() {
    const int index = page_.xytime->currentIndex();
    const bool listed = index >= 0 && index < static_cast<int>(std::size(kIntervalsMs));
    xytimer->setInterval(listed ? kIntervalsMs[index] : kDefaultIntervalMs);
}

void XyControl::xystartChange() {
    if (recorder_.Switch(rec::StartSwitchAt(page_.xystart->value())) == rec::SwitchOutcome::kUnchanged) return;
    page_.xydiagram->Invalidate();
    page_.xybar->setMaximum(rec::kXyGaugeMaximum);
    page_.xybar->setValue(recorder_.GaugePosition());
}

void XyControl::ComboBoxXYYChange() {
    const int inputX = page_.ComboBoxXYX->currentIndex() + 1;
    const int inputY = page_.ComboBoxXYY->currentIndex() + 1;
    const bool defX = TestDef(inputX);
    const bool defY = TestDef(inputY);
    const rec::XyAxisSetup setup = rec::SetUpXyAxes(inputX, inputY, defX, defY, hw::CurrentDeviceKind());
    TDefDiagram& chart = *page_.xydiagram;
    if (setup.captionX) chart.SetCaptionX(ToQString(*setup.captionX));
    if (setup.captionY) chart.SetCaptionY(ToQString(*setup.captionY));
    chart.SetXmax(setup.xmax);
    chart.SetYmax(setup.ymax);
    if (defX) chart.SetDefX(definitions_[static_cast<std::size_t>(inputX - 1)]);
    if (defY) chart.SetDefY(definitions_[static_cast<std::size_t>(inputY - 1)]);
    chart.SetDiaType(DiaTypeOf(setup));
    chart.Invalidate();
}

void XyControl::xydiagramPainted() {
    ChartSink sink(*page_.xydiagram, lineColor_);
    recorder_.Repaint(CurrentAxes(), sink);
}

QColor XyControl::TargetColor() const {
    const TDefDiagram& chart = *page_.xydiagram;
    switch (colorTarget_) {
        case kPoint:
            return chart.ColorPoint();
        case kTrace:
            return lineColor_;
        case kGrid:
            return chart.ColorGrid();
        case kText:
            return chart.ColorText();
        default:
            return chart.Color();
    }
}

void XyControl::xycolorselChange() {
    // Showing a target's colour is no pick: it must not come back as one.
    const QSignalBlocker block(page_.xycolor);
    page_.xycolor->Select(TargetColor());
}

void XyControl::SetColorTarget(int target) {
    colorTarget_ = target;
    xycolorselChange();
}

void XyControl::Hintergrund1Click() { SetColorTarget(kBackground); }
void XyControl::Gitter1Click() { SetColorTarget(kPoint); }
void XyControl::StiftA1Click() { SetColorTarget(kTrace); }
void XyControl::StiftB1Click() { SetColorTarget(kGrid); }
void XyControl::Schrift1Click() { SetColorTarget(kText); }

void XyControl::xycolorChange() {
    const QColor color = page_.xycolor->Selected();
    TDefDiagram& chart = *page_.xydiagram;
    switch (colorTarget_) {
        case kPoint:
            chart.SetColorPoint(color);
            chart.Invalidate();
            break;
        case kTrace:
            // The timer always runs, so the new colour shows on the pieces
            // drawn from now on and on the next repaint.
            lineColor_ = color;
            if (!xytimer->isActive()) chart.Invalidate();
            break;
        case kGrid:
            chart.SetColorGrid(color);
            break;
        case kText:
            chart.SetColorText(color);
            break;
        default:
            chart.SetColor(color);
            break;
    }
}

std::string XyControl::ExportText() const {
    return rec::XyExportText(recorder_.Points(), CurrentAxes(), LocaleDecimalSeparator());
}

void XyControl::Kopieren1Click() { Export->CopyPicture(); }

void XyControl::KopierenalsText2Click() { Export->CopyText(); }

}  // namespace movrant::ui
