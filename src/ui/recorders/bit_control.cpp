#include "ui/recorders/bit_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "recorders/export_text.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"

namespace movrant::ui {
namespace {

enum ColorTarget { kBackground = 0, kPen = 1, kGrid = 2, kText = 3 };

}  // namespace

BitControl::BitControl(BitPage& page, RecorderEnvironment environment, QObject* parent)
    : QObject(parent),
      page_(page),
      env_(std::move(environment)),
      recorder_(std::make_unique<rec::BitRecorder>(*env_.clock)),
      sink_(page.dddiagram, [this](int) { return penColor_; }) {
    ddtimer = new QTimer(this);
    ddtimer->setObjectName("ddtimer");
    ddtimer->setTimerType(Qt::PreciseTimer);
    ddtimer->setInterval(100);  // until the first start sets it
    connect(ddtimer, &QTimer::timeout, this, &BitControl::ddtimerTimer);

    connect(page.timedd, &QComboBox::currentIndexChanged, this, [this](int) { timeddChange(); });
    connect(page.ddstart, &QSlider::valueChanged, this, [this](int) { ddstartChange(); });
    connect(page.ddcolorsel, &QComboBox::currentIndexChanged, this, [this](int) { ddcolorselChange(); });
    connect(page.ddcolor, &ColorBox::ColorChanged, this, [this](const QColor&) { colorddChange(); });
    connect(page.dddiagram, &TDefDiagram::OnPainted, this, [this](TDefDiagram*) { dddiagramPainted(); });

    exports_ = new RecorderExport(page.ddmenu, env_.window, [this] { return ExportText(); }, page.ddmemo);
}

BitControl::~BitControl() = default;

void BitControl::timeddChange() {
    const rec::TimeBase& row = rec::TimeBaseAt(page_.timedd->currentIndex());
    page_.dddiagram->SetXmax(row.XmaxSeconds());
    page_.dddiagram->SetXdiv(row.xdiv);
}

void BitControl::ddstartChange() {
    switch (recorder_->Switch(rec::StartSwitchAt(page_.ddstart->value()), page_.timedd->currentIndex())) {
        case rec::SwitchOutcome::kStarted:
            page_.dddiagram->Invalidate();
            ddtimer->setInterval(recorder_->Params().intervalMs);
            page_.timedd->setEnabled(false);
            ddtimer->start();
            break;
        case rec::SwitchOutcome::kStopped:
            ddtimer->stop();
            page_.timedd->setEnabled(true);
            break;
        case rec::SwitchOutcome::kUnchanged:
            break;
    }
}

void BitControl::ddtimerTimer() {
    const rec::TickOutcome outcome = recorder_->Tick(*env_.board, sink_);
    if (outcome == rec::TickOutcome::kReadFailed) {
        if (env_.noHard) env_.noHard();
        return;
    }
    if (outcome == rec::TickOutcome::kEnded) SweepEnd();
}

void BitControl::SweepEnd() {
    ddtimer->stop();
    page_.ddstart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
    page_.timedd->setEnabled(true);
    if (page_.bitdauer->isChecked()) {
        page_.ddstart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
        ddstartChange();
        page_.ddstart->setValue(rec::SwitchValue(rec::StartSwitch::kRun));
    }
}

void BitControl::dddiagramPainted() { recorder_->Repaint(sink_); }

void BitControl::ddcolorselChange() {
    QColor colour;
    switch (page_.ddcolorsel->currentIndex()) {
        case kBackground: colour = page_.dddiagram->Color(); break;
        case kPen: colour = penColor_; break;
        case kGrid: colour = page_.dddiagram->ColorGrid(); break;
        case kText: colour = page_.dddiagram->ColorText(); break;
        default: return;
    }
    const QSignalBlocker block(page_.ddcolor);
    page_.ddcolor->Select(colour);
}

void BitControl::colorddChange() {
    const QColor colour = page_.ddcolor->Selected();
    switch (page_.ddcolorsel->currentIndex()) {
        case kBackground: page_.dddiagram->SetColor(colour); break;
        case kGrid: page_.dddiagram->SetColorGrid(colour); break;
        case kText: page_.dddiagram->SetColorText(colour); break;
        case kPen:
            penColor_ = colour;
            if (!ddtimer->isActive()) page_.dddiagram->Invalidate();
            break;
        default: break;
    }
}

void BitControl::Kopieren1Click() { exports_->CopyPicture(); }

void BitControl::MenuItem1Click() { exports_->CopyText(); }

std::string BitControl::ExportText() const {
    return rec::BitExportText(recorder_->Kept(), ExportDecimalSeparator());
}

}  // namespace movrant::ui
