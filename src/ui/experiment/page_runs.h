#pragma once
// The runs of one recorder page in the open experiment: it records every
// recording of the page as a run (the page's RunObserver), lists the page's
// runs with whether each is shown and its colour, and draws the shown ones
// under the current recording from their stored records.
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "definitions/sensor_definition.h"
#include "experiment/run_writer.h"
#include "experiment/stored_run.h"
#include "ui/recorders/run_observer.h"

class TDefDiagram;

namespace movrant::ui {

class ExperimentSession;

// What a run keeps of the window at its start, besides the page's choices.
struct RunContext {
    hw::DeviceKind deviceKind = hw::kSimulation;
    int comPort = 0;
    double countsPerVolt = hw::kStartCountsPerVolt;
    std::vector<exp::RunDefinition> definitions;  // of the inputs that show one
    char decimalSeparator = '.';
};

// The colour a run is overlaid in, by its number: none of them a pen's start colour.
QColor RunColor(exp::RunId id);

class PageRuns final : public QObject, public RunObserver {
    Q_OBJECT
public:
    using ContextSource = std::function<RunContext()>;
    using Teller = std::function<void(const QString&)>;

    PageRuns(ExperimentSession& session, exp::RunKind kind, TDefDiagram* chart, ContextSource context, Teller tell,
             QObject* parent = nullptr);
    ~PageRuns() override;

    void RunStarted(const RunStart& start) override;
    void RecordKept(const rec::YtSample& sample) override;
    void RecordKept(const rec::BitSample& sample) override;
    void RecordKept(const rec::XyPoint& point) override;
    void RunEnded(RunStop stop) override;
    void SimulationFromHere() override;
    void ChartPainted() override;

    struct Row {
        exp::RunInfo info;
        bool shown = true;
        bool current = false;  // the page's own recording, drawn by its recorder
        QColor color;
    };
    const std::vector<Row>& Rows() const { return rows_; }
    bool Recording() const { return writer_ != nullptr; }

    void SetShown(exp::RunId id, bool shown);
    // False after telling why.
    bool Rename(exp::RunId id, const QString& name);
    bool SetNote(exp::RunId id, const QString& note);
    bool Delete(exp::RunId id);

    // The shown runs' texts as the recorder gave them, one block per run,
    // separated by an empty line; empty when no run is shown.
    std::string ShownRunsText(char decimalSeparator);

    // Reads the page's runs from the file again.
    void Reload();

signals:
    void RowsChanged();

private:
    void Append(const auto& record);
    void EndRecording(exp::RunEnd end);
    // A run read once for drawing, with its definitions made usable.
    struct Drawn {
        exp::StoredRun run;
        std::vector<std::unique_ptr<SensorDefinition>> definitions;
        rec::InputScales scales;
    };
    const Drawn* Stored(exp::RunId id);
    void DrawRun(const Drawn& drawn, const QColor& color);

    ExperimentSession& session_;
    const exp::RunKind kind_;
    TDefDiagram* chart_;
    ContextSource context_;
    Teller tell_;
    std::unique_ptr<exp::RunWriter> writer_;
    std::int32_t sweep_ = 1;
    std::optional<exp::RunId> current_;
    bool currentOnChart_ = false;  // the recorder still shows it
    std::vector<Row> rows_;
    std::set<exp::RunId> hidden_;
    std::map<exp::RunId, Drawn> drawn_;
    Drawn growing_;  // the last run read while it still recorded
};

}  // namespace movrant::ui
