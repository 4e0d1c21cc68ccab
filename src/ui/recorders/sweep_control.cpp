/*
 * Shared controller of the sweep pages. The constructor sets up the page's timer and connects the
 * page's controls, the chart's paint signal and board set-up changes to the handlers here. The
 * start switch's StartChange asks the subclass's Switch what happened: a start clears the chart,
 * sets the timer to the time base's interval, locks the controls and tells the observers; a stop
 * reverses that. Each TimerTick runs the subclass's Tick through sink_ and reports the kept
 * record, marks where the simulation took over, or ends the sweep. Pen colours live in pens_ and
 * are read through PenColor at each segment, so a colour change reaches a running sweep.
 */
#include "ui/recorders/sweep_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <utility>

#include "recorders/progress_text.h"
#include "ui/chart/def_diagram.h"
#include "ui/liveview/recording_observer.h"
#include "ui/qt_text.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/simulation_mark_drawing.h"

namespace movrant::ui {

SweepControl::SweepControl(const SweepWidgets& widgets, std::vector<ColorTarget> targets, std::map<int, QColor> pens,
                           const char* timerName, int idleIntervalMs, RecorderEnvironment environment,
                           QObject* parent)
    : QObject(parent),
      widgets_(widgets),
      targets_(std::move(targets)),
      pens_(std::move(pens)),
      env_(std::move(environment)),
      sink_(widgets.chart, [this](int pen) { return PenColor(pen); }) {
    // Parented to this controller, so it is deleted with it.
    timer = new QTimer(this);
    timer->setObjectName(timerName);
    timer->setTimerType(Qt::PreciseTimer);  // 20 ms sweeps need their ticks on time
    timer->setInterval(idleIntervalMs);
    connect(timer, &QTimer::timeout, this, &SweepControl::TimerTick);

    connect(widgets_.timeBase, &QComboBox::currentIndexChanged, this, [this](int) { TimeBaseChange(); });
    connect(widgets_.start, &QSlider::valueChanged, this, [this](int) { StartChange(); });
    connect(widgets_.colorTarget, &QComboBox::currentIndexChanged, this, [this](int) { ColorTargetChange(); });
    connect(widgets_.color, &ColorBox::ColorChanged, this, [this](const QColor&) { ColorChange(); });
    connect(widgets_.chart, &TDefDiagram::OnPainted, this, [this](TDefDiagram*) { ChartPainted(); });
    connect(env_.boardSetUp, &BoardSetUp::Applied, this, [this](const hw::BoardRange& range) { BoardChanged(range); });

    exports_ = new RecorderExport(widgets_.copyMenu, env_.window, [this] { return ExportText(); }, widgets_.memo);
    status_ = new ChartStatusLine(widgets_.chart);
}

SweepControl::~SweepControl() = default;

QColor SweepControl::PenColor(int pen) const {
    const auto found = pens_.find(pen);
    return found == pens_.end() ? QColor() : found->second;
}

void SweepControl::TimeBaseChange() {
    const rec::TimeBase& row = rec::TimeBaseAt(widgets_.timeBase->currentIndex());
    widgets_.chart->SetXmax(row.XmaxSeconds());
    widgets_.chart->SetXdiv(row.xdiv);
}

void SweepControl::Lock(bool running) {
    widgets_.timeBase->setEnabled(!running);
    if (widgets_.lockedWhileRunning) widgets_.lockedWhileRunning->setEnabled(!running);
}

void SweepControl::StartChange() {
    switch (Switch(rec::StartSwitchAt(widgets_.start->value()), widgets_.timeBase->currentIndex())) {
        case rec::SwitchOutcome::kStarted:
            if (runObserver_) {
                RunStart start = RunStartNow();
                // std::exchange reads and clears the flag, so only the start that SweepEnd
                // triggers for "&Dauer" is reported as a next sweep.
                start.nextSweep = std::exchange(nextSweep_, false);
                runObserver_->RunStarted(start);
            }
            widgets_.chart->Invalidate();  // no records yet: the empty grid
            // The idle interval from construction is replaced by the interval the chosen time base
            // needs.
            timer->setInterval(Params().intervalMs);
            Lock(true);
            timer->start();
            if (observer_) observer_->RecordingStarted(ObservedSetup());
            ShowStatus(true);
            break;
        case rec::SwitchOutcome::kStopped:
            // While nextSweep_ is set, this stop is the "&Dauer" restart, not an end, so no
            // RunEnded is sent.
            if (runObserver_ && !nextSweep_) runObserver_->RunEnded(RunStop::kStopped);
            timer->stop();
            Lock(false);
            if (observer_) observer_->RecordingStopped(ObservedSetup().kind);
            ShowStatus(false);
            break;
        case rec::SwitchOutcome::kUnchanged:
            break;
    }
}

void SweepControl::TimerTick() {
    const rec::TickOutcome outcome = Tick(sink_, widgets_.dauer->isChecked());
    if (outcome == rec::TickOutcome::kReadFailed) {
        // The timer keeps running: the next tick reads the simulation.
        MarkSimulationFrom();
        DrawSimulationMark();
        if (runObserver_) runObserver_->SimulationFromHere();
        if (env_.noHard) env_.noHard();
        return;
    }
    if (outcome == rec::TickOutcome::kKept && observer_) TellKept(*observer_);
    if (outcome == rec::TickOutcome::kKept && runObserver_) ReportKept(*runObserver_);
    // An ended sweep gets no status update here; the stop branch it triggers clears the status
    // line.
    if (outcome == rec::TickOutcome::kEnded) {
        SweepEnd();
        return;
    }
    ShowStatus(true);
}

void SweepControl::ShowStatus(bool running) {
    if (!running) {
        status_->Show({});
        return;
    }
    // The progress text comes first, followed by whatever input values the subclass adds.
    QList<ChartStatusLine::Piece> pieces{
        {ToQString(rec::SweepProgressText(SweepElapsedMs(), Params().sweepMs, ExportDecimalSeparator())), QColor()}};
    pieces += Values();
    status_->Show(pieces);
}

void SweepControl::DrawSimulationMark() {
    // Nothing is drawn until the board has been lost in this recording; the stored milliseconds
    // become seconds on the time axis.
    if (const std::optional<std::uint32_t> ms = SimulationFromMs()) DrawSimulationFromTime(*widgets_.chart, *ms / 1000.0);
}

void SweepControl::SweepEnd() {
    if (runObserver_) {
        // With "&Dauer" the flag is set before the switch moves, so the stop and the restart below
        // are treated as one continuing recording.
        if (widgets_.dauer->isChecked()) {
            nextSweep_ = true;
        } else {
            runObserver_->RunEnded(RunStop::kTime);
        }
    }
    timer->stop();
    // setValue emits valueChanged, so StartChange runs synchronously and stops the timer; setting
    // the same value again emits nothing.
    widgets_.start->setValue(rec::SwitchValue(rec::StartSwitch::kStop));  // runs the stop branch
    Lock(false);
    if (widgets_.dauer->isChecked()) {
        widgets_.start->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
        StartChange();  // handled already: does nothing
        // This start goes through StartChange's start branch, which clears the chart and consumes
        // nextSweep_.
        widgets_.start->setValue(rec::SwitchValue(rec::StartSwitch::kRun));  // the next sweep, on a cleared chart
    }
}

// The observer's drawing goes under the traces, and the simulation mark is drawn last, on top of
// them.
void SweepControl::ChartPainted() {
    if (runObserver_) runObserver_->ChartPainted();
    Repaint(sink_);
    DrawSimulationMark();
}

std::vector<std::uint32_t> SweepControl::PenColors() const {
    std::vector<std::uint32_t> colours;
    // Ordered by pen number, as the map is; the mask drops the alpha byte.
    for (const auto& [pen, colour] : pens_) colours.push_back(colour.rgb() & 0xFFFFFFu);
    return colours;
}

bool SweepControl::Continuous() const { return widgets_.dauer->isChecked(); }

const ColorTarget* SweepControl::Target() const {
    const int index = widgets_.colorTarget->currentIndex();
    // An index of -1 (nothing chosen) or one past the list gives null, and both colour handlers
    // then do nothing.
    if (index < 0 || index >= static_cast<int>(targets_.size())) return nullptr;
    return &targets_[static_cast<std::size_t>(index)];
}

void SweepControl::ColorTargetChange() {
    const ColorTarget* target = Target();
    if (!target) return;
    QColor colour;
    switch (target->part) {
        case ColorTarget::Part::kBackground: colour = widgets_.chart->Color(); break;
        case ColorTarget::Part::kPen: colour = PenColor(target->pen); break;
        case ColorTarget::Part::kGrid: colour = widgets_.chart->ColorGrid(); break;
        case ColorTarget::Part::kText: colour = widgets_.chart->ColorText(); break;
    }
    // Showing the target's colour is not picking one.
    const QSignalBlocker block(widgets_.color);
    // Without the blocker, showing the colour would emit ColorChanged and ColorChange would write
    // it back to the target.
    widgets_.color->Select(colour);
}

void SweepControl::ColorChange() {
    const ColorTarget* target = Target();
    if (!target) return;
    const QColor colour = widgets_.color->Selected();
    switch (target->part) {
        case ColorTarget::Part::kBackground: widgets_.chart->SetColor(colour); break;
        case ColorTarget::Part::kGrid: widgets_.chart->SetColorGrid(colour); break;
        case ColorTarget::Part::kText: widgets_.chart->SetColorText(colour); break;
        case ColorTarget::Part::kPen:
            // operator[] adds the pen if it had no colour yet.
            pens_[target->pen] = colour;
            // During a sweep the new colour starts with the next segment.
            if (!timer->isActive()) widgets_.chart->Invalidate();
            break;
    }
}

void SweepControl::CopyPicture() { exports_->CopyPicture(); }

void SweepControl::CopyText() { exports_->CopyText(); }

// The separator follows the locale in force at the moment of copying.
std::string SweepControl::ExportText() const { return Export(ExportDecimalSeparator()); }

}  // namespace movrant::ui
