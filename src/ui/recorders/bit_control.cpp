/*
 * Adapts the bit recorder to the shared sweep controller. The constructor gives the base class the
 * page's widgets, four colour targets (only the pen has a colour slot, yellow by default) and the
 * timer arguments. It then creates the owned BitRecorder, and almost every override forwards to
 * that recorder.
 */
#include "ui/recorders/bit_control.h"

#include <QComboBox>

#include "recorders/export_text.h"
#include "ui/liveview/recording_observer.h"
#include "ui/recorders/bit_page.h"

namespace movrant::ui {
namespace {

SweepWidgets WidgetsOf(BitPage& page) {
    // The ninth slot is left null; the bit page has no widget for it.
    return {page.dddiagram, page.timedd, page.ddstart, page.bitdauer, page.ddcolorsel,
            page.ddcolor,   page.ddmenu, page.ddmemo,  nullptr};
}

using Part = ColorTarget::Part;

}  // namespace

BitControl::BitControl(BitPage& page, RecorderEnvironment environment, QObject* parent)
    : SweepControl(WidgetsOf(page),
                   // "Hintergrund", "Stift", "Gitter", "Schrift"
                   {{Part::kBackground}, {Part::kPen, rec::kBitPen}, {Part::kGrid}, {Part::kText}},
                   {{rec::kBitPen, QColor(255, 255, 0)}},  // yellow
                   "ddtimer", 100, std::move(environment), parent),
      recorder_(std::make_unique<rec::BitRecorder>(*Environment().clock)),
      timeBase_(page.timedd) {}

BitControl::~BitControl() = default;

rec::SwitchOutcome BitControl::Switch(rec::StartSwitch position, int timeBase) {
    return recorder_->Switch(position, timeBase);
}

// The bit recorder's tick takes no "dauer" flag, so the flag is ignored.
rec::TickOutcome BitControl::Tick(rec::SegmentSink& sink, bool) { return recorder_->Tick(*Environment().board, sink); }

RunStart BitControl::RunStartNow() const {
    RunStart start;
    start.kind = RunStart::Kind::kBit;
    // The time base is recorded as the combo box's index, not as a value in seconds.
    start.timeBase = timeBase_->currentIndex();
    start.continuous = Continuous();
    start.penColors = PenColors();
    return start;
}

// Kept().back() needs at least one kept recording, so this is only called after one has been kept.
void BitControl::ReportKept(RunObserver& observer) const { observer.RecordKept(recorder_->Kept().back()); }

std::string BitControl::Export(char decimalSeparator) const {
    return rec::BitExportText(recorder_->Kept(), decimalSeparator);
}

live::RecordingSetup BitControl::ObservedSetup() const { return live::BitSetup(); }

// TellKept has the same non-empty precondition as ReportKept.
void BitControl::TellKept(RecordingObserver& observer) const { observer.RecordKept(recorder_->Kept().back()); }

}  // namespace movrant::ui
