#pragma once
// The controller of the "TY-Schreiber" page: owns the Y-t recorder core and
// its timer, wires the page's controls, and reads the board through the
// environment the window hands in. Handlers keep the names the form binds.
#include <QColor>
#include <QObject>

#include <array>
#include <memory>
#include <string>

#include "recorders/yt_recorder.h"
#include "ui/recorders/recorder_seams.h"

class QTimer;
class YtPage;

namespace movrant::ui {

class RecorderExport;

class YtControl : public QObject {
    Q_OBJECT
public:
    YtControl(YtPage& page, RecorderEnvironment environment, QObject* parent = nullptr);
    ~YtControl() override;

    void TimeytChange();
    void ytstartChange();
    void yttimerTimer();
    void YTDiagramPainted();
    // Also run after a definition was loaded or removed.
    void ytchannelChange();
    void ytcolorselChange();
    void ytcolorChange();
    void Kopieren1Click();
    void KopierenalsText1Click();

    // The table "Kopieren als Text" gives now, Windows-1252.
    std::string ExportText() const;

    const rec::YtRecorder& Recorder() const { return *recorder_; }
    RecorderExport& Exports() { return *exports_; }
    QColor PenColor(int input) const { return penColors_[static_cast<std::size_t>(input - 1)]; }

    QTimer* yttimer = nullptr;

private:
    void SweepEnd();
    rec::YtChannel Channel() const;

    YtPage& page_;
    RecorderEnvironment env_;
    std::unique_ptr<rec::YtRecorder> recorder_;
    ChartSegmentSink sink_;
    RecorderExport* exports_ = nullptr;
    // Pens A..D: yellow, lime, red, white.
    std::array<QColor, 4> penColors_{QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 0),
                                     QColor(255, 255, 255)};
};

}  // namespace movrant::ui
