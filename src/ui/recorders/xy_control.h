#pragma once
// Everything that makes the "XY-Schreiber" page work: its timer, which runs
// for the whole life of the window on every page, the recorder core behind
// it, the chart drawing, the colour targets and the exports. The window
// creates one and keeps it; the handlers keep the names the form binds.
#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "definitions/sensor_definition.h"
#include "recorders/xy_recorder.h"

class QTimer;
class TDefAnal;
class XyPage;

namespace movrant::ui {

class RecorderExport;

class XyControl : public QObject {
    Q_OBJECT
public:
    using Meters = std::array<TDefAnal*, 4>;  // Anal1..Anal4: which inputs have a definition

    // Colour targets of the picker, chosen in the page's "xypop".
    enum ColorTarget { kBackground, kPoint, kTrace, kGrid, kText };

    // `definitions` and `countsPerVolt` are the window's and are read at each
    // use; `noHardClick` drops the window to the simulation. All must outlive
    // this. The timer starts at once.
    XyControl(XyPage& page, const Meters& meters, const InputDefinitionSet& definitions, const double& countsPerVolt,
              std::function<void()> noHardClick, QObject* parent = nullptr);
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

    // Where the readings come from: the hardware layer unless a test hands in
    // its own (not owned; null restores the hardware layer).
    void SetReadingSource(rec::ReadingSource* source);

    const rec::XyRecorder& Recorder() const { return recorder_; }
    QColor XyLineColor() const { return lineColor_; }
    int XyColorTarget() const { return colorTarget_; }

private:
    rec::XyAxes CurrentAxes() const;
    void SetColorTarget(int target);
    QColor TargetColor() const;

    XyPage& page_;
    Meters meters_;
    const InputDefinitionSet& definitions_;
    const double& countsPerVolt_;
    std::function<void()> noHardClick_;
    rec::XyRecorder recorder_;
    rec::ReadingSource* source_;
    QColor lineColor_{255, 255, 0};  // yellow
    int colorTarget_ = kBackground;
};

}  // namespace movrant::ui
