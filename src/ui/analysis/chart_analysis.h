#pragma once
// The measuring cursors, their read-out and the analyses of one recorder
// chart, added to a page without changing it: the cursor layer over the
// chart, the read-out below it (shown while a cursor is placed) and the
// items at the end of the chart's pop-up menu, where the chart's own
// commands already are (the window has no menu bar, and the pop-up opens on
// the chart where the cursors are):
//   "Statistik", "Ausgleichskurve …", "Ergebnis kopieren", "Cursor entfernen"
// (the bit page only the last). The range is the one between the two
// cursors, or the whole record while fewer are placed. A fit asked for
// during a sweep waits until it has stopped; the cursors read live
// meanwhile. A curve goes when the records it was fitted to do (a new sweep,
// an emptied X-Y memory).
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>

#include "analysis/fit_model.h"
#include "analysis/series.h"
#include "ui/analysis/cursor_source.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QWidget;
class TDefDiagram;

namespace movrant::ui {

class CursorLayer;

class ChartAnalysis final : public QObject {
    Q_OBJECT
public:
    // Takes the source; adds the layer to `chart`, the read-out to
    // `splitter` right below the chart, the items to `menu`.
    ChartAnalysis(TDefDiagram* chart, QSplitter* splitter, QMenu* menu, std::unique_ptr<CursorSource> source);
    ~ChartAnalysis() override;

    CursorLayer& Layer() { return *layer_; }
    QLabel& Readout() { return *readout_; }
    const CursorSource& Source() const { return *source_; }

    // The values of the shown input `input` and their x between the cursors
    // (the whole record while fewer than two are placed).
    analysis::Series RangeSeries(int input) const;

    // "Statistik" for every shown input: shown in a box and kept as the
    // result; false with a message when nothing can be said.
    bool ShowStatistics();
    // "Ausgleichskurve …" once the input and model are chosen. During a
    // sweep it waits; a refused fit shows its message and no curve.
    void Fit(int input, analysis::FitModel model);
    // The text "Ergebnis kopieren" puts on the clipboard.
    QString ResultText() const { return result_; }
    void CopyResult();
    // The last message shown (a refusal or why nothing was done).
    QString LastMessage() const { return lastMessage_; }
    bool FitWaiting() const { return pending_.has_value(); }

    // Brings the read-out up to date with the records now.
    void Refresh();

    QAction* StatisticsAction = nullptr;
    QAction* FitAction = nullptr;
    QAction* CopyResultAction = nullptr;
    QAction* RemoveAction = nullptr;

private:
    struct PendingFit {
        int input;
        analysis::FitModel model;
    };
    void AskForFit();
    void RunFit(int input, analysis::FitModel model);
    void Remove();
    void ShowMessage(const QString& title, const QString& text, bool warning);
    void KeepPolling();
    void GiveTheRestToTheChart();

    std::unique_ptr<CursorSource> source_;
    TDefDiagram* chart_;
    QSplitter* splitter_;
    CursorLayer* layer_;
    QLabel* readout_;
    QTimer* poll_;
    QTimer* readoutDue_;
    bool readoutOwed_ = false;
    QString result_;
    QString lastMessage_;
    std::optional<PendingFit> pending_;
    std::size_t keptBefore_ = 0;
};

}  // namespace movrant::ui
