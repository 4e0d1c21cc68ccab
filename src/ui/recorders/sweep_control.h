#pragma once
// The controller the two sweep pages ("TY-Schreiber", "Bit-Schreiber")
// share: it owns the page's timer and wires its time base, start switch,
// "&Dauer", colour picker, chart and copy menu to a sweep recorder that
// reads the board through the environment the window hands in. What the two
// pages do differently (their recorder with its traces and export, their
// pens and colour targets, the Y-t page's channel choice and output ramp)
// is given by YtControl and BitControl.
//
// The form's handlers of both pages are the shared ones here: TimeytChange
// and timeddChange are TimeBaseChange, ytstartChange and ddstartChange
// StartChange, yttimerTimer and ddtimerTimer TimerTick, YTDiagramPainted
// and dddiagramPainted ChartPainted, ytcolorselChange and ddcolorselChange
// ColorTargetChange, ytcolorChange and colorddChange ColorChange.
#include <QColor>
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recorders/sweep.h"
#include "ui/recorders/chart_status_line.h"
#include "ui/recorders/recorder_seams.h"
#include "ui/recorders/run_observer.h"

class ColorBox;
class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QTimer;
class TDefDiagram;

namespace movrant::hw {
struct BoardRange;
}

namespace movrant::live {
struct RecordingSetup;
}

namespace movrant::ui {

class RecorderExport;
class RecordingObserver;

// The controls of a sweep page the shared controller works.
struct SweepWidgets {
    TDefDiagram* chart = nullptr;
    QComboBox* timeBase = nullptr;
    QSlider* start = nullptr;
    QCheckBox* dauer = nullptr;
    QComboBox* colorTarget = nullptr;
    ColorBox* color = nullptr;
    QMenu* copyMenu = nullptr;
    QPlainTextEdit* memo = nullptr;
    // Besides the time base, what a running sweep locks (the Y-t channel).
    QWidget* lockedWhileRunning = nullptr;
};

// What an entry of the colour-target list colours.
struct ColorTarget {
    enum class Part { kBackground, kPen, kGrid, kText };
    Part part = Part::kBackground;
    int pen = 0;  // with kPen
};

class SweepControl : public QObject {
    Q_OBJECT
public:
    ~SweepControl() override;

    void TimeBaseChange();
    void StartChange();
    void TimerTick();
    void ChartPainted();
    void ColorTargetChange();
    void ColorChange();
    void CopyPicture();
    void CopyText();

    // The table "Kopieren als Text" gives now, Windows-1252.
    std::string ExportText() const;

    QColor PenColor(int pen) const;

    // Who keeps the page's recordings (not owned; null: nobody).
    void SetRunObserver(RunObserver* observer) { runObserver_ = observer; }
    RecorderExport& Exports() { return *exports_; }
    // How far the running sweep is and, on Y-t, what the inputs read.
    const ChartStatusLine& StatusLine() const { return *status_; }

    // Who follows this page's recordings besides its chart (not owned; null:
    // nobody). Told at the start, of each kept record, and at the stop.
    void SetRecordingObserver(RecordingObserver* observer) { observer_ = observer; }

    QTimer* timer = nullptr;

protected:
    // `targets` in the order of the page's colour-target list; `pens` the
    // start colour of each pen number the recorder draws with. The timer is
    // named `timerName` and has `idleIntervalMs` until a start sets it.
    SweepControl(const SweepWidgets& widgets, std::vector<ColorTarget> targets, std::map<int, QColor> pens,
                 const char* timerName, int idleIntervalMs, RecorderEnvironment environment, QObject* parent);

    const RecorderEnvironment& Environment() const { return env_; }

    virtual rec::SwitchOutcome Switch(rec::StartSwitch position, int timeBase) = 0;
    virtual const rec::SweepParams& Params() const = 0;
    // One tick; `dauer` is the page's "&Dauer" now.
    virtual rec::TickOutcome Tick(rec::SegmentSink& sink, bool dauer) = 0;
    virtual void Repaint(rec::SegmentSink& sink) const = 0;
    virtual std::string Export(char decimalSeparator) const = 0;
    // A new board set-up: the page's own axis set-up.
    virtual void BoardChanged(const hw::BoardRange& range) = 0;
    // For the observer: what the sweep just started records, and the
    // record the last tick kept.
    virtual live::RecordingSetup ObservedSetup() const = 0;
    virtual void TellKept(RecordingObserver& observer) const = 0;
    // The sweep clock of the running sweep (0 before its first record).
    virtual std::uint32_t SweepElapsedMs() const = 0;
    // The board was lost: the recorder keeps where the simulation took over.
    virtual void MarkSimulationFrom() = 0;
    virtual std::optional<std::uint32_t> SimulationFromMs() const = 0;
    // What the inputs read now, for the status line; the bit page shows none.
    virtual QList<ChartStatusLine::Piece> Values() const { return {}; }
    // The page's choices as a recording starts, and its last kept record.
    virtual RunStart RunStartNow() const = 0;
    virtual void ReportKept(RunObserver& observer) const = 0;
    std::vector<std::uint32_t> PenColors() const;
    bool Continuous() const;

private:
    void SweepEnd();
    void Lock(bool running);
    // The status line while a sweep runs; empty otherwise.
    void ShowStatus(bool running);
    void DrawSimulationMark();
    const ColorTarget* Target() const;

    SweepWidgets widgets_;
    std::vector<ColorTarget> targets_;
    std::map<int, QColor> pens_;
    RecorderEnvironment env_;
    ChartSegmentSink sink_;
    RecorderExport* exports_ = nullptr;
    RecordingObserver* observer_ = nullptr;
    ChartStatusLine* status_ = nullptr;
    RunObserver* runObserver_ = nullptr;
    bool nextSweep_ = false;  // "&Dauer" restarts the switch: the recording goes on
};

}  // namespace movrant::ui
