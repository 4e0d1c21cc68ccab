#include "ui/recorders/yt_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "hardware/operations.h"
#include "recorders/export_text.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {
namespace {

enum ColorTarget { kBackground = 0, kPenA = 1, kPenD = 4, kGrid = 5, kText = 6 };

}  // namespace

YtControl::YtControl(YtPage& page, RecorderEnvironment environment, QObject* parent)
    : QObject(parent),
      page_(page),
      env_(std::move(environment)),
      recorder_(std::make_unique<rec::YtRecorder>(*env_.clock)),
      sink_(page.YTDiagram, [this](int pen) { return PenColor(pen); }) {
    yttimer = new QTimer(this);
    yttimer->setObjectName("yttimer");
    yttimer->setTimerType(Qt::PreciseTimer);  // 20 ms sweeps need their ticks on time
    yttimer->setInterval(1000);
    connect(yttimer, &QTimer::timeout, this, &YtControl::yttimerTimer);

    connect(page.Timeyt, &QComboBox::currentIndexChanged, this, [this](int) { TimeytChange(); });
    connect(page.ytstart, &QSlider::valueChanged, this, [this](int) { ytstartChange(); });
    connect(page.ytchannel, &QComboBox::currentIndexChanged, this, [this](int) { ytchannelChange(); });
    connect(page.ytcolorsel, &QComboBox::currentIndexChanged, this, [this](int) { ytcolorselChange(); });
    connect(page.ytcolor, &ColorBox::ColorChanged, this, [this](const QColor&) { ytcolorChange(); });
    connect(page.YTDiagram, &TDefDiagram::OnPainted, this, [this](TDefDiagram*) { YTDiagramPainted(); });

    exports_ = new RecorderExport(page.PopupMenu2, env_.window, [this] { return ExportText(); }, page.ytmemo);
}

YtControl::~YtControl() = default;

rec::YtChannel YtControl::Channel() const {
    return rec::YtChannelFromIndex(page_.ytchannel->currentIndex()).value_or(rec::YtChannel::A);
}

void YtControl::TimeytChange() {
    const rec::TimeBase& row = rec::TimeBaseAt(page_.Timeyt->currentIndex());
    page_.YTDiagram->SetXmax(row.XmaxSeconds());
    page_.YTDiagram->SetXdiv(row.xdiv);
}

void YtControl::ytstartChange() {
    switch (recorder_->Switch(rec::StartSwitchAt(page_.ytstart->value()), page_.Timeyt->currentIndex())) {
        case rec::SwitchOutcome::kStarted:
            page_.YTDiagram->Invalidate();  // no records yet: the empty grid
            yttimer->setInterval(recorder_->Params().intervalMs);
            page_.Timeyt->setEnabled(false);
            page_.ytchannel->setEnabled(false);
            yttimer->start();
            break;
        case rec::SwitchOutcome::kStopped:
            yttimer->stop();
            page_.Timeyt->setEnabled(true);
            page_.ytchannel->setEnabled(true);
            break;
        case rec::SwitchOutcome::kUnchanged:
            break;
    }
}

void YtControl::yttimerTimer() {
    const rec::TickOutcome outcome =
        recorder_->Tick(*env_.board, sink_, Channel(), env_.scales(), page_.YTDauer->isChecked());
    if (outcome == rec::TickOutcome::kReadFailed) {
        // The timer keeps running: the next tick reads the simulation.
        if (env_.noHard) env_.noHard();
        return;
    }
    if (outcome == rec::TickOutcome::kEnded) SweepEnd();
}

void YtControl::SweepEnd() {
    yttimer->stop();
    page_.ytstart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));  // runs the stop branch
    page_.Timeyt->setEnabled(true);
    page_.ytchannel->setEnabled(true);
    if (page_.YTDauer->isChecked()) {
        page_.ytstart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
        ytstartChange();  // handled already: does nothing
        page_.ytstart->setValue(rec::SwitchValue(rec::StartSwitch::kRun));  // the next sweep, on a cleared chart
    }
}

void YtControl::YTDiagramPainted() { recorder_->Repaint(sink_, Channel(), env_.scales()); }

void YtControl::ytchannelChange() {
    const rec::InputScales scales = env_.scales();
    const rec::YtAxisSetup axis = rec::YtYAxis(Channel(), scales, hw::CurrentDeviceKind());
    TDefDiagram* chart = page_.YTDiagram;
    chart->SetYmax(axis.ymax);
    if (axis.definitionAxis) {
        chart->SetDefY(*scales.Definition(axis.definitionInput));
        chart->SetDiaType(ltXLINYDEF);
    } else {
        chart->SetDiaType(ltXLINYLIN);
    }
    chart->Invalidate();
}

void YtControl::ytcolorselChange() {
    const int target = page_.ytcolorsel->currentIndex();
    QColor colour;
    if (target == kBackground) colour = page_.YTDiagram->Color();
    if (target >= kPenA && target <= kPenD) colour = PenColor(target);
    if (target == kGrid) colour = page_.YTDiagram->ColorGrid();
    if (target == kText) colour = page_.YTDiagram->ColorText();
    if (!colour.isValid()) return;
    // Showing the target's colour is not picking one.
    const QSignalBlocker block(page_.ytcolor);
    page_.ytcolor->Select(colour);
}

void YtControl::ytcolorChange() {
    const int target = page_.ytcolorsel->currentIndex();
    const QColor colour = page_.ytcolor->Selected();
    if (target == kBackground) page_.YTDiagram->SetColor(colour);
    if (target == kGrid) page_.YTDiagram->SetColorGrid(colour);
    if (target == kText) page_.YTDiagram->SetColorText(colour);
    if (target >= kPenA && target <= kPenD) {
        penColors_[static_cast<std::size_t>(target - 1)] = colour;
        // During a sweep the new colour starts with the next segment.
        if (!yttimer->isActive()) page_.YTDiagram->Invalidate();
    }
}

void YtControl::Kopieren1Click() { exports_->CopyPicture(); }

void YtControl::KopierenalsText1Click() { exports_->CopyText(); }

std::string YtControl::ExportText() const {
    return rec::YtExportText(recorder_->Kept(), Channel(), env_.scales(), ExportDecimalSeparator());
}

}  // namespace movrant::ui
