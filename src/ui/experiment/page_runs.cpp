/*
 * Turns one recorder page's recordings into runs of the session's experiment file and draws the
 * stored runs back onto the page's chart. The recorder drives it through RunStarted, RecordKept,
 * SimulationFromHere and RunEnded, which open, fill and finish a writer. The session's
 * AboutToClose ends any recording, and FileChanged clears the state tied to the file and reads the
 * runs again. rows_ lists this kind's runs with their shown flag and colour. ChartPainted draws
 * each shown row from a cache of parsed runs.
 */
#include "ui/experiment/page_runs.h"

#include <array>
#include <span>

#include "experiment/run_definition_file.h"
#include "experiment/run_export.h"
#include "recorders/bit_recorder.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_recorder.h"
#include "ui/chart/def_diagram.h"
#include "ui/experiment/experiment_session.h"
#include "ui/experiment/utf8_text.h"
#include "ui/qt_text.h"

namespace movrant::ui {
namespace {

// Draws every segment of a stored run in the run's one colour.
class OneColorSink final : public rec::SegmentSink {
public:
    OneColorSink(TDefDiagram& chart, QColor color) : chart_(chart), color_(color) {}
    // The first argument is ignored, so every segment takes the run's one colour.
    void DrawSegment(int, double x1, double y1, double x2, double y2) override {
        chart_.SetColorLine(color_);
        chart_.DrawLine(x1, y1, x2, y2);
    }

private:
    TDefDiagram& chart_;
    QColor color_;
};

exp::RunKind KindOf(RunStart::Kind kind) {
    switch (kind) {
        case RunStart::Kind::kYt: return exp::RunKind::kYt;
        case RunStart::Kind::kBit: return exp::RunKind::kBit;
        case RunStart::Kind::kXy: return exp::RunKind::kXy;
    }
    return exp::RunKind::kYt;
}

exp::RunEnd EndOf(RunStop stop) {
    switch (stop) {
        case RunStop::kTime: return exp::RunEnd::kTime;
        case RunStop::kCount: return exp::RunEnd::kCount;
        case RunStop::kStopped: return exp::RunEnd::kStopped;
    }
    return exp::RunEnd::kStopped;
}

// The records of each sweep in turn: a continuous run's sweeps are drawn
// one over the other, as the page showed them, never joined.
template <typename Sample, typename Draw>
void ForEachSweep(const std::vector<Sample>& records, const std::vector<std::int32_t>& sweeps, Draw&& draw) {
    // Records are split wherever the sweep number changes: sweeps 1,1,2,2,2 give spans of 2 and 3
    // records. Records past the end of sweeps join the last span, and no records means no call.
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= records.size(); ++i) {
        if (i == records.size() || (i < sweeps.size() && sweeps[i] != sweeps[i - 1])) {
            draw(std::span<const Sample>(records.data() + begin, i - begin));
            begin = i;
        }
    }
}

const QString kGoesOn =
    QStringLiteral(" Die Aufzeichnung läuft weiter; was bisher gespeichert wurde, bleibt erhalten.");

}  // namespace

QColor RunColor(exp::RunId id) {
    static const std::array<QColor, 8> kColors = {QColor(0, 255, 255),   QColor(255, 0, 255),   QColor(255, 160, 0),
                                                  QColor(100, 160, 255), QColor(255, 128, 192), QColor(160, 255, 160),
                                                  QColor(180, 120, 255), QColor(200, 150, 100)};
    // Ids from 1 take the colours in turn: id 1 and id 9 both get index 0, as does an id of 0 or
    // below.
    const auto index = static_cast<std::size_t>((id > 0 ? id - 1 : 0) % static_cast<exp::RunId>(kColors.size()));
    return kColors[index];
}

PageRuns::PageRuns(ExperimentSession& session, exp::RunKind kind, TDefDiagram* chart, ContextSource context,
                   Teller tell, QObject* parent)
    : QObject(parent),
      session_(session),
      kind_(kind),
      chart_(chart),
      context_(std::move(context)),
      tell_(std::move(tell)) {
    // Ends the recording before the file goes, so the run is finished as stopped rather than cut
    // off.
    connect(&session_, &ExperimentSession::AboutToClose, this, [this] {
        if (writer_) EndRecording(exp::RunEnd::kStopped);
    });
    connect(&session_, &ExperimentSession::FileChanged, this, [this] {
        // Run ids of one file mean nothing in another, so the current run, hidden set and cache
        // are all dropped.
        current_.reset();
        hidden_.clear();
        drawn_.clear();
        Reload();
        chart_->Invalidate();
    });
}

PageRuns::~PageRuns() = default;

void PageRuns::RunStarted(const RunStart& start) {
    // The next sweep of a continuous run goes on in the same run with a new sweep number instead
    // of starting a new run.
    if (start.nextSweep && writer_) {
        ++sweep_;
        return;
    }
    // A fresh start while a run is still open finishes the old run first.
    if (writer_) EndRecording(exp::RunEnd::kStopped);
    QString problem;
    exp::ExperimentFile* file = session_.FileForRecording(&problem);
    if (!file) {
        tell_(problem);
        return;
    }
    const RunContext context = context_();
    exp::RunSettings settings;
    settings.kind = KindOf(start.kind);
    settings.timeBase = start.timeBase;
    settings.continuous = start.continuous;
    settings.channel = start.channel;
    settings.xyIntervalMs = start.xyIntervalMs;
    settings.inputX = start.inputX;
    settings.inputY = start.inputY;
    settings.deviceKind = context.deviceKind;
    settings.comPort = context.comPort;
    settings.countsPerVolt = context.countsPerVolt;
    settings.penColors = start.penColors;
    settings.decimalSeparator = context.decimalSeparator;
    exp::ExperimentFile::Started started = file->StartRun(settings, context.definitions);
    if (!started.writer) {
        // A failure to start is told only once per file; the page records on regardless.
        if (session_.FirstWriteProblem())
            tell_(FromUtf8(exp::ProblemMessage(started.problem, file->Path())) + kGoesOn);
        return;
    }
    writer_ = std::move(started.writer);
    // Sweeps are numbered from 1 and counted up by the next-sweep branch above.
    sweep_ = 1;
    current_ = writer_->Id();
    // The recorder draws the live run itself, so ChartPainted skips it while currentOnChart_ is
    // set.
    currentOnChart_ = true;
    Reload();
}

// One template serves all three record kinds: X-Y points are stored without a sweep number, the
// other two with the current sweep.
void PageRuns::Append(const auto& record) {
    if (!writer_) return;
    bool taken = false;
    if constexpr (std::is_same_v<std::decay_t<decltype(record)>, rec::XyPoint>) {
        taken = writer_->Append(record);
    } else {
        taken = writer_->Append(record, sweep_);
    }
    // The file's complaint comes once for the whole file; the recording on
    // the page goes on either way.
    const std::optional<std::string> problem = writer_->TakeProblem();
    if (problem && session_.FirstWriteProblem()) {
        tell_(QStringLiteral("Die Versuchsdatei nimmt keine Messwerte mehr an (%1).").arg(FromUtf8(*problem)) +
              kGoesOn);
    }
    (void)taken;
}

void PageRuns::RecordKept(const rec::YtSample& sample) { Append(sample); }
void PageRuns::RecordKept(const rec::BitSample& sample) { Append(sample); }
void PageRuns::RecordKept(const rec::XyPoint& point) { Append(point); }

void PageRuns::SimulationFromHere() {
    // The index of the next record, from Appended(), is marked as the point where simulated data
    // begins.
    if (writer_) writer_->MarkSimulationFrom(writer_->Appended());
}

void PageRuns::RunEnded(RunStop stop) {
    if (!writer_) return;
    // The X-Y recorder empties its memory when stopped: from now on the run
    // is drawn from the file.
    if (kind_ == exp::RunKind::kXy && stop == RunStop::kStopped) currentOnChart_ = false;
    EndRecording(EndOf(stop));
}

void PageRuns::EndRecording(exp::RunEnd end) {
    // TakeProblem after Finish means a failure during finishing is still told.
    writer_->Finish(end);
    const std::optional<std::string> problem = writer_->TakeProblem();
    if (problem && session_.FirstWriteProblem())
        tell_(QStringLiteral("Der Lauf ist nicht vollständig gespeichert: %1").arg(FromUtf8(*problem)));
    // Drops any cached copy, so the finished run is next read afresh from the file.
    drawn_.erase(writer_->Id());
    writer_.reset();
    Reload();
}

void PageRuns::Reload() {
    rows_.clear();
    if (exp::ExperimentFile* file = session_.File()) {
        const auto runs = file->Runs();
        if (runs.value) {
            for (const exp::RunInfo& info : *runs.value) {
                if (info.settings.kind != kind_) continue;
                // A run is shown unless the user hid it, so new runs appear shown. current_ marks
                // the run being recorded, or last recorded, on this page.
                rows_.push_back({info, !hidden_.contains(info.id), current_ == info.id, RunColor(info.id)});
            }
        }
    }
    emit RowsChanged();
}

void PageRuns::SetShown(exp::RunId id, bool shown) {
    if (shown) {
        hidden_.erase(id);
    } else {
        hidden_.insert(id);
    }
    for (Row& row : rows_) {
        if (row.info.id == id) row.shown = shown;
    }
    // Only a redraw is needed, since rows_ is updated in place; RowsChanged is not emitted.
    chart_->Invalidate();
}

bool PageRuns::Rename(exp::RunId id, const QString& name) {
    exp::ExperimentFile* file = session_.File();
    if (!file) return false;
    if (const exp::FileProblem problem = file->RenameRun(id, ToUtf8(name))) {
        tell_(FromUtf8(exp::ProblemMessage(problem, file->Path())));
        return false;
    }
    Reload();
    return true;
}

bool PageRuns::SetNote(exp::RunId id, const QString& note) {
    exp::ExperimentFile* file = session_.File();
    if (!file) return false;
    if (const exp::FileProblem problem = file->SetRunNote(id, ToUtf8(note))) {
        tell_(FromUtf8(exp::ProblemMessage(problem, file->Path())));
        return false;
    }
    Reload();
    return true;
}

bool PageRuns::Delete(exp::RunId id) {
    exp::ExperimentFile* file = session_.File();
    if (!file) return false;
    if (const exp::FileProblem problem = file->DeleteRun(id)) {
        tell_(FromUtf8(exp::ProblemMessage(problem, file->Path())));
        return false;
    }
    // Neither cache keeps an entry for the deleted run.
    drawn_.erase(id);
    hidden_.erase(id);
    Reload();
    chart_->Invalidate();
    return true;
}

const PageRuns::Drawn* PageRuns::Stored(exp::RunId id) {
    if (const auto found = drawn_.find(id); found != drawn_.end()) return &found->second;
    exp::ExperimentFile* file = session_.File();
    if (!file) return nullptr;
    exp::Result<exp::StoredRun> read = file->ReadRun(id);
    if (!read.value) return nullptr;
    Drawn drawn;
    drawn.run = std::move(*read.value);
    drawn.scales.countsPerVolt = drawn.run.info.settings.countsPerVolt;
    for (const exp::RunDefinition& kept : drawn.run.definitions) {
        auto definition = std::make_unique<SensorDefinition>();
        // Only inputs 1 to 4 whose definition parses are used; the others are skipped.
        if (kept.input < 1 || kept.input > 4 || !exp::ParseRunDefinition(kept, *definition)) continue;
        // scales holds raw pointers to the objects owned by definitions. Moving the Drawn moves
        // the unique_ptrs, not the objects, so the pointers stay valid.
        drawn.scales.definitions[static_cast<std::size_t>(kept.input - 1)] = definition.get();
        drawn.definitions.push_back(std::move(definition));
    }
    // A run still recording grows: it is read afresh each time.
    if (!drawn.run.info.end) {
        // growing_ holds only the latest read and is replaced on each call, so the returned
        // pointer is valid until the next call for a growing run.
        growing_ = std::move(drawn);
        return &growing_;
    }
    // A finished run is cached by id, so it is read and parsed only once.
    return &drawn_.emplace(id, std::move(drawn)).first->second;
}

void PageRuns::DrawRun(const Drawn& drawn, const QColor& color) {
    OneColorSink sink(*chart_, color);
    const exp::StoredRun& run = drawn.run;
    switch (run.info.settings.kind) {
        case exp::RunKind::kYt:
            ForEachSweep(run.yt, run.sweeps, [&](std::span<const rec::YtSample> sweep) {
                rec::DrawYtRecord(sweep, run.info.settings.channel, drawn.scales, sink);
            });
            break;
        case exp::RunKind::kBit:
            ForEachSweep(run.bit, run.sweeps,
                         [&](std::span<const rec::BitSample> sweep) { rec::DrawBitRecord(sweep, sink); });
            break;
        case exp::RunKind::kXy:
            rec::DrawXyRecord(run.xy, {run.info.settings.inputX, run.info.settings.inputY, drawn.scales}, sink);
            break;
    }
}

void PageRuns::ChartPainted() {
    for (const Row& row : rows_) {
        // Hidden rows are skipped, and so is the current run while the recorder still shows it on
        // the chart.
        if (!row.shown || (row.current && currentOnChart_)) continue;
        if (const Drawn* drawn = Stored(row.info.id)) DrawRun(*drawn, row.color);
    }
}

std::string PageRuns::ShownRunsText(char decimalSeparator) {
    std::string text;
    for (const Row& row : rows_) {
        if (!row.shown) continue;
        exp::ExperimentFile* file = session_.File();
        // Reads the file directly rather than through the drawing cache. A run that cannot be read
        // or exported is left out without a message.
        const exp::Result<exp::StoredRun> read = file ? file->ReadRun(row.info.id) : exp::Result<exp::StoredRun>{};
        if (!read.value) continue;
        const exp::Result<std::string> block = exp::RunExportText(*read.value, decimalSeparator);
        if (!block.value) continue;
        // Blocks are joined with CRLF, in the order of rows_.
        if (!text.empty()) text += "\r\n";
        text += *block.value;
    }
    return text;
}

}  // namespace movrant::ui
