#pragma once
// The controller of the "Bit-Schreiber" page: owns the bit recorder core and
// its timer and wires the page's controls. Handlers keep the form's names.
#include <QColor>
#include <QObject>

#include <memory>
#include <string>

#include "recorders/bit_recorder.h"
#include "ui/recorders/recorder_seams.h"

class QTimer;
class BitPage;

namespace movrant::ui {

class RecorderExport;

class BitControl : public QObject {
    Q_OBJECT
public:
    BitControl(BitPage& page, RecorderEnvironment environment, QObject* parent = nullptr);
    ~BitControl() override;

    void timeddChange();
    void ddstartChange();
    void ddtimerTimer();
    void dddiagramPainted();
    void ddcolorselChange();
    void colorddChange();
    void Kopieren1Click();
    void MenuItem1Click();

    std::string ExportText() const;

    const rec::BitRecorder& Recorder() const { return *recorder_; }
    RecorderExport& Exports() { return *exports_; }
    QColor BitPenColor() const { return penColor_; }

    QTimer* ddtimer = nullptr;

private:
    void SweepEnd();

    BitPage& page_;
    RecorderEnvironment env_;
    std::unique_ptr<rec::BitRecorder> recorder_;
    ChartSegmentSink sink_;
    RecorderExport* exports_ = nullptr;
    QColor penColor_{255, 255, 0};  // yellow
};

}  // namespace movrant::ui
