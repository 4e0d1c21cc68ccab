/*
 * Runs the XY page. A precise Qt timer asks the recorder core for a reading on every tick, from
 * any page of the window. Each tick draws the new segment on the chart, updates the two value
 * labels, the memory gauge and the status line, and passes any kept point to up to two observers.
 * The start slider switches the core. Observers are told by comparing the core's recording state
 * before and after, not by the switch outcome. The axis lists rebuild the chart's scales, and a
 * pop-up picks which chart colour the colour box edits.
 */
#include "ui/recorders/xy_control.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "hardware/boards/board_range.h"
#include "hardware/operations.h"
#include "recorders/progress_text.h"
#include "recorders/xy_export.h"
#include "ui/chart/def_diagram.h"
#include "ui/liveview/recording_observer.h"
#include "ui/qt_text.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/chart_status_line.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/simulation_mark_drawing.h"
#include "ui/recorders/xy_page.h"

namespace movrant::ui {
namespace {

// "Messfolge": Sehr Schnell, Schnell, Mittel, Langsam, Sehr Langsam.
constexpr int kIntervalsMs[] = {10, 100, 1000, 5000, 60000};
constexpr int kDefaultIntervalMs = 100;

// Picks the chart type from which axes use a definition. For example, X linear with Y defined
// gives ltXLINYDEF, and both defined gives ltXDEFYDEF.
TDiaType DiaTypeOf(const rec::XyAxisSetup& setup) {
    const bool defX = setup.kindX == rec::XyAxisKind::Definition;
    const bool defY = setup.kindY == rec::XyAxisKind::Definition;
    if (defX && defY) return ltXDEFYDEF;
    if (defY) return ltXLINYDEF;
    if (defX) return ltXDEFYLIN;
    return ltXLINYLIN;
}

}  // namespace

XyControl::XyControl(XyPage& page, RecorderEnvironment environment, QObject* parent)
    : QObject(parent), xytimer(new QTimer(this)), page_(page), env_(std::move(environment)), source_(env_.board) {
    xytimer->setObjectName("xytimer");
    xytimer->setTimerType(Qt::PreciseTimer);
    connect(xytimer, &QTimer::timeout, this, &XyControl::xytimerTimer);
    connect(page_.xytime, &QComboBox::currentIndexChanged, this, &XyControl::xytimeChange);
    connect(page_.xystart, &QSlider::valueChanged, this, &XyControl::xystartChange);
    // Both axis lists run the same handler, which sets up both axes again together.
    connect(page_.ComboBoxXYX, &QComboBox::currentIndexChanged, this, &XyControl::ComboBoxXYYChange);
    connect(page_.ComboBoxXYY, &QComboBox::currentIndexChanged, this, &XyControl::ComboBoxXYYChange);
    connect(page_.xydiagram, &TDefDiagram::OnPainted, this, &XyControl::xydiagramPainted);
    connect(page_.xycolor, &ColorBox::ColorChanged, this, &XyControl::xycolorChange);
    connect(env_.boardSetUp, &BoardSetUp::Applied, this, &XyControl::BoardChanged);
    const struct {
        const char* name;
        void (XyControl::*handler)();
    } targets[] = {{"Hintergrund1", &XyControl::Hintergrund1Click},
                   {"Gitter1", &XyControl::Gitter1Click},
                   {"StiftA1", &XyControl::StiftA1Click},
                   {"StiftB1", &XyControl::StiftB1Click},
                   {"Schrift1", &XyControl::Schrift1Click}};
    // Actions are found by object name, so a name the pop-up lacks leaves that target unconnected
    // rather than failing.
    for (const auto& t : targets) {
        if (QAction* item = page_.xypop->findChild<QAction*>(t.name))
            connect(item, &QAction::triggered, this, t.handler);
    }
    // The pop-up's copy items, and the save items below them.
    Export = new RecorderExport(
        page_.xymenu, env_.window, [this] { return ExportText(); }, page_.xymemo);

    // "Standard" in the picker gives a target the colour it starts with.
    const TDefDiagram& chart = *page_.xydiagram;
    // Listed in ColorTarget order (background, point, trace, grid, text), so a target's enum value
    // indexes its start colour. They are read here, before any pick can change the chart.
    startColours_ = {chart.Color(), chart.ColorPoint(), lineColor_, chart.ColorGrid(), chart.ColorText()};
    // Shows the initial target, the background, in the colour box.
    xycolorselChange();

    status_ = new ChartStatusLine(page_.xydiagram);
    xytimeChange();
    page_.xybar->setMaximum(rec::kXyGaugeMaximum);
    page_.xybar->setValue(recorder_.GaugePosition());
    // Started last because every tick may call ShowMemory, which dereferences status_. The tick
    // also uses the interval set just above.
    xytimer->start();
}

XyControl::~XyControl() = default;

// A null argument falls back to the environment's board instead of leaving source_ null.
void XyControl::SetReadingSource(rec::ReadingSource* source) { source_ = source ? source : env_.board; }

bool XyControl::TestDef(int n) const { return env_.Scales().HasDefinition(n); }

rec::XyAxes XyControl::CurrentAxes() const {
    // List indices count from zero and inputs from one, so "A-Eingang" at index 0 becomes input 1.
    return {page_.ComboBoxXYX->currentIndex() + 1, page_.ComboBoxXYY->currentIndex() + 1, env_.Scales()};
}

void XyControl::xytimerTimer() {
    const rec::XyAxes axes = CurrentAxes();
    // Every segment drawn this tick takes the current trace colour; the pen number the sink passes
    // is ignored.
    ChartSegmentSink sink(page_.xydiagram, [this](int) { return lineColor_; });
    const rec::XyTickResult tick = recorder_.Tick(axes, *source_, sink);
    // The source gave no answer. The recorder marks simulated data from here, the run observer is
    // told, and the no-hardware callback runs if one is set. Labels and gauge keep their old
    // values.
    if (tick.outcome == rec::XyTickOutcome::NoAnswer) {
        recorder_.MarkSimulationFrom();
        if (runObserver_) runObserver_->SimulationFromHere();
        if (env_.noHard) env_.noHard();
        return;
    }
    const char separator = ExportDecimalSeparator();
    page_.LabelX->setText(ToQString(rec::XyLabelText(tick.raw.RawX, axes.inputX, axes.scales, separator)));
    page_.LabelY->setText(ToQString(rec::XyLabelText(tick.raw.RawY, axes.inputY, axes.scales, separator)));
    // Recorded and Full both keep a point; Full means that point filled the memory.
    // Points().back() is read only when a point was kept.
    const bool kept = tick.outcome == rec::XyTickOutcome::Recorded || tick.outcome == rec::XyTickOutcome::Full;
    if (kept && observer_) observer_->RecordKept(recorder_.Points().back());
    if (kept && runObserver_) {
        runObserver_->RecordKept(recorder_.Points().back());
        if (tick.outcome == rec::XyTickOutcome::Full) runObserver_->RunEnded(RunStop::kCount);
        // Once Full has been reported, this is false. The slider move below then reaches
        // xystartChange with nothing to report, so the run is not ended twice.
        observedRecording_ = recorder_.Recording();
    }
    if (kept) {
        if (tick.outcome == rec::XyTickOutcome::Full) memoryFull_ = true;
        // The ring is drawn when the first simulated point is the one just kept, at index Count()
        // - 1. Every later paint redraws it through xydiagramPainted.
        if (recorder_.SimulationFromPoint() == recorder_.Count() - 1) DrawSimulationMark(axes);
        ShowMemory();
    }
    if (tick.outcome == rec::XyTickOutcome::Recorded) page_.xybar->setValue(recorder_.GaugePosition());
    if (tick.outcome == rec::XyTickOutcome::Full) {
        // The switch below finds the core stopped already and so tells nobody.
        if (observer_) observer_->RecordingStopped(live::RecordingKind::kXy);
        page_.xybar->setValue(recorder_.GaugePosition());
        // The core has stopped already; moving the switch down only shows it.
        page_.xystart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
    }
}

void XyControl::xytimeChange() {
    const int index = page_.xytime->currentIndex();
    const bool listed = index >= 0 && index < static_cast<int>(std::size(kIntervalsMs));
    // An index outside the table, such as -1 on an empty list, gives 100 ms. For example, index 2
    // ("Mittel") gives 1000 ms.
    xytimer->setInterval(listed ? kIntervalsMs[index] : kDefaultIntervalMs);
}

void XyControl::xystartChange() {
    // Read before switching, so observers hear only of a real change in recording state.
    const bool wasRecording = recorder_.Recording();
    const rec::SwitchOutcome outcome = recorder_.Switch(rec::StartSwitchAt(page_.xystart->value()));
    // The window's first start finds the switch handled already and so
    // reports no change, yet recording begins: the observer follows Recording().
    if (observer_ && recorder_.Recording() != wasRecording) {
        if (recorder_.Recording()) {
            const rec::XyAxes axes = CurrentAxes();
            observer_->RecordingStarted(live::XySetup(axes.inputX, axes.inputY, axes.scales.countsPerVolt));
        } else {
            observer_->RecordingStopped(live::RecordingKind::kXy);
        }
    }
    // By what the recorder does, not by the outcome: the first pull of the
    // switch records without being a change.
    if (runObserver_ && observedRecording_ && !recorder_.Recording()) runObserver_->RunEnded(RunStop::kStopped);
    // The run observer is told of a new run with the current interval, both inputs counted from
    // one, and the trace colour with its alpha byte masked off.
    if (runObserver_ && !observedRecording_ && recorder_.Recording()) {
        RunStart start;
        start.kind = RunStart::Kind::kXy;
        start.xyIntervalMs = xytimer->interval();
        start.inputX = page_.ComboBoxXYX->currentIndex() + 1;
        start.inputY = page_.ComboBoxXYY->currentIndex() + 1;
        start.penColors = {lineColor_.rgb() & 0xFFFFFFu};
        runObserver_->RunStarted(start);
    }
    observedRecording_ = recorder_.Recording();
    if (recorder_.Recording()) memoryFull_ = false;  // a start ends the notice
    ShowMemory();
    // An unchanged switch stops here, after the status line was refreshed, and leaves the chart
    // and gauge as they are.
    if (outcome == rec::SwitchOutcome::kUnchanged) return;
    page_.xydiagram->Invalidate();
    page_.xybar->setMaximum(rec::kXyGaugeMaximum);
    page_.xybar->setValue(recorder_.GaugePosition());
}

void XyControl::ComboBoxXYYChange() {
    const rec::XyAxes axes = CurrentAxes();
    const int inputX = axes.inputX;
    const int inputY = axes.inputY;
    const bool defX = axes.scales.HasDefinition(inputX);
    const bool defY = axes.scales.HasDefinition(inputY);
    // A caption left unset by the set-up keeps the chart's current caption.
    const rec::XyAxisSetup setup = rec::SetUpXyAxes(inputX, inputY, defX, defY, hw::CurrentDeviceKind());
    TDefDiagram& chart = *page_.xydiagram;
    if (setup.captionX) chart.SetCaptionX(ToQString(*setup.captionX));
    if (setup.captionY) chart.SetCaptionY(ToQString(*setup.captionY));
    chart.SetXmax(setup.xmax);
    chart.SetYmax(setup.ymax);
    // A definition is dereferenced only for an input that HasDefinition reported.
    if (defX) chart.SetDefX(*axes.scales.Definition(inputX));
    if (defY) chart.SetDefY(*axes.scales.Definition(inputY));
    chart.SetDiaType(DiaTypeOf(setup));
    chart.Invalidate();
}

void XyControl::xydiagramPainted() {
    if (runObserver_) runObserver_->ChartPainted();
    // Each chart paint has the recorder redraw every kept point in the current trace colour. The
    // simulation ring is then drawn on top.
    ChartSegmentSink sink(page_.xydiagram, [this](int) { return lineColor_; });
    const rec::XyAxes axes = CurrentAxes();
    recorder_.Repaint(axes, sink);
    DrawSimulationMark(axes);
}

void XyControl::ShowMemory() {
    if (memoryFull_) {
        status_->Show({{ToQString(rec::kXyMemoryFullText), QColor()}});
    } else if (recorder_.Recording()) {
        // Shows the points the memory can still take: kXyCapacity minus the points kept so far.
        status_->Show({{ToQString(rec::XyPointsLeftText(rec::kXyCapacity - recorder_.Count())), QColor()}});
    } else {
        status_->Show({});
    }
}

void XyControl::DrawSimulationMark(const rec::XyAxes& axes) {
    const std::optional<std::int32_t> from = recorder_.SimulationFromPoint();
    // Nothing is drawn when no point is marked, or when the marked index is past the points kept.
    if (!from || *from >= recorder_.Count()) return;
    const rec::XyPoint& point = recorder_.Points()[static_cast<std::size_t>(*from)];
    const rec::XyChartPoint at = rec::XyChartPointOf(axes, point.RawX, point.RawY);
    DrawSimulationFromPoint(*page_.xydiagram, at.x, at.y);
}

void XyControl::BoardChanged(const hw::BoardRange& range) {
    page_.xydiagram->SetYmax(range.chartMax);
    page_.xydiagram->SetXmax(range.chartMax);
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
            // Background, and any value outside the enum, reads the chart's main colour.
            return chart.Color();
    }
}

void XyControl::xycolorselChange() {
    // Showing a target's colour is no pick: it must not come back as one.
    const QSignalBlocker block(page_.xycolor);
    // The picker's default entry offers the target's start colour, indexed by the enum value.
    page_.xycolor->SetDefaultColor(startColours_[static_cast<std::size_t>(colorTarget_)]);
    page_.xycolor->Select(TargetColor());
}

void XyControl::SetColorTarget(int target) {
    colorTarget_ = target;
    xycolorselChange();
}

void XyControl::Hintergrund1Click() { SetColorTarget(kBackground); }
// The page captions "Gitter1" as "Punkt", so it selects kPoint. "StiftB1" is captioned "Gitter"
// and selects kGrid.
void XyControl::Gitter1Click() { SetColorTarget(kPoint); }
void XyControl::StiftA1Click() { SetColorTarget(kTrace); }
void XyControl::StiftB1Click() { SetColorTarget(kGrid); }
void XyControl::Schrift1Click() { SetColorTarget(kText); }

void XyControl::xycolorChange() {
    const QColor color = page_.xycolor->Selected();
    TDefDiagram& chart = *page_.xydiagram;
    // The target is whichever the pop-up chose last; the default is the background.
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
    // Uses the axes chosen at export time, not those in force while the points were recorded.
    return rec::XyExportText(recorder_.Points(), CurrentAxes(), ExportDecimalSeparator());
}

void XyControl::Kopieren1Click() { Export->CopyPicture(); }

void XyControl::KopierenalsText2Click() { Export->CopyText(); }

}  // namespace movrant::ui
