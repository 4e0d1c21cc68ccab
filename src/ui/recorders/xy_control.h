#pragma once
// Everything that makes the "XY-Schreiber" page work: its timer, which runs
// for the whole life of the window on every page, the recorder core behind
// it, the chart drawing, the colour targets and the exports. The window
// creates one and keeps it; the handlers keep the names the form binds.
#include <QColor>
#include <QObject>
#include <QString>

#include "recorders/xy_recorder.h"
#include "ui/recorders/recorder_seams.h"
#include "ui/recorders/run_observer.h"

class QTimer;
class XyPage;

namespace movrant::hw {
struct BoardRange;
}

namespace movrant::ui {

class ChartStatusLine;
class RecorderExport;
class RecordingObserver;

class XyControl : public QObject {
    Q_OBJECT
public:
    // Colour targets of the picker, chosen in the page's "xypop".
    enum ColorTarget { kBackground, kPoint, kTrace, kGrid, kText };

    // The timer starts at once.
    XyControl(XyPage& page, RecorderEnvironment environment, QObject* parent = nullptr);
    ~XyControl() override;

    QTimer* xytimer;
    // The chart pop-up's copy and save items.
    RecorderExport* Export = nullptr;

    void xytimerTimer();
    void xytimeChange();
    void xystartChange();
    // Also run by the definition load and remove commands.
    void ComboBoxXYYChange();
    void xydiagramPainted();
    bool TestDef(int n) const;
    void xycolorChange();
    void xycolorselChange();
    void Hintergrund1Click();
    void Gitter1Click();
    void StiftA1Click();
    void StiftB1Click();
    void Schrift1Click();
    // The pop-up's "Kopieren als Bild" (the whole window) and "Kopieren als Text".
    void Kopieren1Click();
    void KopierenalsText2Click();

    // The text "Kopieren als Text" puts on the clipboard, in Windows-1252.
    std::string ExportText() const;

    // Where the readings come from: the environment's board unless a test
    // hands in its own (not owned; null restores the environment's).
    void SetReadingSource(rec::ReadingSource* source);

    // Who follows this page's recordings besides its chart (not owned; null:
    // nobody). Told at the start, of each kept point, and at the stop.
    void SetRecordingObserver(RecordingObserver* observer) { observer_ = observer; }

    const rec::XyRecorder& Recorder() const { return recorder_; }
    // Who keeps the page's recordings (not owned; null: nobody).
    void SetRunObserver(RunObserver* observer) { runObserver_ = observer; }
    QColor XyLineColor() const { return lineColor_; }
    // The points the memory still takes, or that it is full.
    const ChartStatusLine& StatusLine() const { return *status_; }
    int XyColorTarget() const { return colorTarget_; }

private:
    rec::XyAxes CurrentAxes() const;
    // A new board set-up: both axes get its chart range.
    void BoardChanged(const hw::BoardRange& range);
    void SetColorTarget(int target);
    QColor TargetColor() const;
    void ShowMemory();
    // The ring round the first simulated point, once it is kept.
    void DrawSimulationMark(const rec::XyAxes& axes);

    XyPage& page_;
    RecorderEnvironment env_;
    rec::XyRecorder recorder_;
    rec::ReadingSource* source_;
    QColor lineColor_{255, 255, 0};  // yellow
    int colorTarget_ = kBackground;
    std::array<QColor, 5> startColours_;  // per ColorTarget
    RecordingObserver* observer_ = nullptr;
    ChartStatusLine* status_ = nullptr;
    bool memoryFull_ = false;  // from the full memory to the next start
    RunObserver* runObserver_ = nullptr;
    bool observedRecording_ = false;  // what the observer was told last
};

}  // namespace movrant::ui
