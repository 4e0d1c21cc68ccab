/*
 * Adds cursor analysis to a chart: a cursor layer over the chart, a read-out label below it in the
 * splitter, and menu actions for statistics, a fitted curve, copying the last result and removing
 * everything. Cursor moves, a polling timer and the actions all end in Refresh, which rebuilds the
 * read-out text, sizes it and shows or hides it. Statistics and fits use the series between the
 * two cursors, taken from the CursorSource. A fit requested while recording waits in pending_
 * until Refresh finds recording stopped, and result_ keeps the last result text for copying.
 */
#include "ui/analysis/chart_analysis.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

#include "analysis/fit.h"
#include "analysis/fit_text.h"
#include "analysis/number_text.h"
#include "analysis/series_range.h"
#include "analysis/statistics.h"
#include "ui/analysis/cursor_layer.h"
#include "ui/analysis/cursor_readout.h"
#include "ui/chart/def_diagram.h"

namespace movrant::ui {
namespace {

// Often enough that the read-out follows a running sweep, seldom enough
// to cost nothing.
constexpr int kPollMs = 100;
// The read-out during a drag: smooth to the eye.
constexpr int kReadoutMs = 40;
// Points of a drawn fitted curve: smooth at any chart width the window has.
constexpr int kCurvePoints = 400;

// Four significant digits with a decimal comma, matching the German texts around it.
QString Number(double value) { return QString::fromStdString(analysis::FormatSignificant(value, 4, ',')); }

QString Quantity(const RecordValues& values) { return QStringLiteral("%1 (%2)").arg(values.name, values.unit); }

// The range comes from the smallest and largest x actually in the series, so it describes the
// selection rather than the cursor positions. series.x must not be empty, because both ends are
// dereferenced.
QString RangeText(const RecordValues& x, const analysis::Series& series) {
    const auto [lo, hi] = std::minmax_element(series.x.begin(), series.x.end());
    return QStringLiteral("%1 von %2 bis %3").arg(x.name, ReadoutNumber(*lo, x.unit), ReadoutNumber(*hi, x.unit));
}

}  // namespace

// The QObject parent is the chart, so this object and its timers go when the chart does.
ChartAnalysis::ChartAnalysis(TDefDiagram* chart, QSplitter* splitter, QMenu* menu,
                             std::unique_ptr<CursorSource> source)
    : QObject(chart), source_(std::move(source)), chart_(chart), splitter_(splitter) {
    // The layer takes source_ by reference; the initializer list has already moved it in, and this
    // object owns it.
    layer_ = new CursorLayer(chart, *source_);
    readout_ = new QLabel;
    readout_->setObjectName(chart->objectName() + QStringLiteral("Readout"));
    readout_->setWordWrap(true);
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readout_->setContentsMargins(4, 1, 4, 1);
    readout_->hide();
    // The read-out sits directly below the chart, and stretch factor 0 keeps it from taking extra
    // room when the splitter grows.
    splitter->insertWidget(splitter->indexOf(chart) + 1, readout_);
    splitter->setStretchFactor(splitter->indexOf(readout_), 0);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    // Polling lets the read-out follow a running sweep while cursors or a curve are shown; Refresh
    // stops it when neither is.
    connect(poll_, &QTimer::timeout, this, &ChartAnalysis::Refresh);
    // A drag sends a move every few milliseconds; laying out the read-out's
    // text for each would cost more than the cursor itself. It follows at
    // once, then at most every kReadoutMs while the cursor keeps moving.
    readoutDue_ = new QTimer(this);
    readoutDue_->setSingleShot(true);
    readoutDue_->setInterval(kReadoutMs);
    // This fires only if a move came while the window was open, so the final position of a drag is
    // always shown.
    connect(readoutDue_, &QTimer::timeout, this, [this] {
        if (!readoutOwed_) return;
        readoutOwed_ = false;
        Refresh();
    });
    // A move outside the window refreshes at once and opens a new window, while moves inside it
    // only mark a refresh as owed. For example, moves at 0, 10 and 30 ms refresh at 0 and 40 ms.
    connect(layer_, &CursorLayer::CursorsChanged, this, [this] {
        KeepPolling();
        if (readoutDue_->isActive()) {
            readoutOwed_ = true;
            return;
        }
        Refresh();
        readoutDue_->start();
    });
    connect(layer_, &CursorLayer::RemoveRequested, this, &ChartAnalysis::Remove);

    menu->addSeparator();
    // Statistics, fit and copy exist only when the source offers analyses; CopyResultAction
    // otherwise stays null, hence the null check further down.
    if (source_->Analyses()) {
        StatisticsAction = menu->addAction(QStringLiteral("Statistik"));
        FitAction = menu->addAction(QStringLiteral("Ausgleichskurve \u2026"));
        CopyResultAction = menu->addAction(QStringLiteral("Ergebnis kopieren"));
        connect(StatisticsAction, &QAction::triggered, this, [this] { ShowStatistics(); });
        connect(FitAction, &QAction::triggered, this, &ChartAnalysis::AskForFit);
        connect(CopyResultAction, &QAction::triggered, this, &ChartAnalysis::CopyResult);
    }
    RemoveAction = menu->addAction(QStringLiteral("Cursor entfernen"));
    connect(RemoveAction, &QAction::triggered, this, &ChartAnalysis::Remove);
    // Enabled states are set just before the menu opens, from the result, cursors and curve at
    // that moment.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        if (CopyResultAction) CopyResultAction->setEnabled(!result_.isEmpty());
        RemoveAction->setEnabled(layer_->AnyCursor() || layer_->ShownCurve().has_value());
    });
}

ChartAnalysis::~ChartAnalysis() = default;

// Calling start on a running timer would restart its interval, so the timer is started only when
// it is stopped.
void ChartAnalysis::KeepPolling() {
    if (!poll_->isActive()) poll_->start();
}

// An out-of-range input gives an empty series. If either cursor is not on a record, the whole
// record of that input is returned; otherwise only the part between the two cursors' x values.
analysis::Series ChartAnalysis::RangeSeries(int input) const {
    const PageRecords records = source_->Records();
    analysis::Series series;
    if (input < 0 || input >= static_cast<int>(records.inputs.size())) return series;
    series.x = records.x.values;
    series.y = records.inputs[static_cast<std::size_t>(input)].values;
    const CursorRecords at = layer_->RecordsAt(records);
    if (!at[0] || !at[1]) return series;
    // Taking min and max keeps the range valid when the first cursor stands right of the second.
    const double a = records.x.values[*at[0]], b = records.x.values[*at[1]];
    return analysis::SelectRange(series, analysis::XRange{std::min(a, b), std::max(a, b)});
}

// There is one block of lines per input. The first input whose statistics fail shows that message
// and ends the run without touching result_.
bool ChartAnalysis::ShowStatistics() {
    const PageRecords records = source_->Records();
    QStringList lines;
    for (int input = 0; input < static_cast<int>(records.inputs.size()); ++input) {
        const RecordValues& y = records.inputs[static_cast<std::size_t>(input)];
        const analysis::Series series = RangeSeries(input);
        const auto stats = analysis::ComputeStatistics(series);
        if (!stats) {
            ShowMessage(QStringLiteral("Statistik"), QString::fromStdString(stats.message()), true);
            return false;
        }
        lines << QStringLiteral("%1, %2:").arg(Quantity(y), RangeText(records.x, series));
        lines << QStringLiteral("  n = %1").arg(stats->n);
        lines << QStringLiteral("  Minimum = %1 %2").arg(Number(stats->min), y.unit);
        lines << QStringLiteral("  Maximum = %1 %2").arg(Number(stats->max), y.unit);
        lines << QStringLiteral("  Mittelwert = %1 %2").arg(Number(stats->mean), y.unit);
        lines << QStringLiteral("  Standardabweichung = %1 %2").arg(Number(stats->stddev), y.unit);
        lines << QStringLiteral("  Fl\u00e4che = %1 %2\u00b7%3").arg(Number(stats->area), y.unit, records.x.unit);
        // When every x in the range is equal there is no slope, and the text says so instead of
        // giving a number.
        lines << (stats->slope ? QStringLiteral("  Steigung = %1 %2/%3").arg(Number(*stats->slope), y.unit, records.x.unit)
                               : QStringLiteral("  Steigung: keine (alle %1 gleich)").arg(records.x.name));
    }
    // Reached only when the page has no inputs, since each input either adds lines or returns.
    if (lines.isEmpty()) {
        ShowMessage(QStringLiteral("Statistik"), QStringLiteral("Es ist kein Eingang zu sehen."), true);
        return false;
    }
    // Only a complete run replaces result_, which is what CopyResult puts on the clipboard.
    result_ = lines.join(QLatin1Char('\n'));
    ShowMessage(QStringLiteral("Statistik"), result_, false);
    return true;
}

void ChartAnalysis::AskForFit() {
    const PageRecords records = source_->Records();
    // The dialog deletes itself on close and opens without blocking; the fit runs only when it is
    // accepted.
    auto* dialog = new QDialog(chart_->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Ausgleichskurve"));
    auto* inputs = new QComboBox(dialog);
    // The item index is the input index passed to Fit. The records may change while the dialog is
    // open, which is why RunFit checks the index again.
    for (const RecordValues& y : records.inputs) inputs->addItem(Quantity(y));
    auto* models = new QComboBox(dialog);
    for (const analysis::FitModel model : analysis::kFitModels) {
        models->addItem(QStringLiteral("%1:  %2").arg(QString::fromStdString(std::string(analysis::ModelTitle(model))),
                                                     QString::fromStdString(std::string(analysis::ModelFormula(model)))),
                        static_cast<int>(model));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    auto* form = new QFormLayout(dialog);
    form->addRow(QStringLiteral("Eingang:"), inputs);
    form->addRow(QStringLiteral("Modell:"), models);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(dialog, &QDialog::accepted, this, [this, inputs, models] {
        Fit(inputs->currentIndex(), static_cast<analysis::FitModel>(models->currentData().toInt()));
    });
    dialog->open();
}

// While recording, the records keep changing, so the fit waits in pending_ and the read-out says
// why. The poll lets Refresh run it once recording has stopped.
void ChartAnalysis::Fit(int input, analysis::FitModel model) {
    if (source_->Recording()) {
        pending_ = PendingFit{input, model};
        lastMessage_ = QStringLiteral("Die Ausgleichskurve folgt, sobald die Aufzeichnung angehalten ist.");
        Refresh();
        KeepPolling();
        return;
    }
    RunFit(input, model);
}

void ChartAnalysis::RunFit(int input, analysis::FitModel model) {
    const PageRecords records = source_->Records();
    // The list of inputs may have changed since the dialog filled its box, so the index is checked
    // against the records now.
    if (input < 0 || input >= static_cast<int>(records.inputs.size())) {
        ShowMessage(QStringLiteral("Ausgleichskurve"), QStringLiteral("Dieser Eingang ist nicht zu sehen."), true);
        return;
    }
    const RecordValues& y = records.inputs[static_cast<std::size_t>(input)];
    const analysis::Series series = RangeSeries(input);
    const auto fit = analysis::FitCurve(series, model);
    // A failed fit also clears any earlier curve, so no stale curve stands beside the message.
    if (!fit) {
        layer_->ClearCurve();
        ShowMessage(QStringLiteral("Ausgleichskurve"), QString::fromStdString(fit.message()), true);
        return;
    }
    CursorLayer::Curve curve;
    curve.colour = y.colour;
    const auto [lo, hi] = std::minmax_element(series.x.begin(), series.x.end());
    // kCurvePoints + 1 x values are spread evenly from the series' lowest to highest x, and each
    // is mapped with its fitted value into chart coordinates; for example, 0..2 s gives steps of
    // 0.005 s.
    for (int i = 0; i <= kCurvePoints; ++i) {
        const double x = *lo + (*hi - *lo) * i / kCurvePoints;
        curve.points.emplace_back(records.x.toChart(x), y.toChart(fit->ValueAt(x)));
    }
    for (const std::string& line : analysis::FitLabelLines(*fit, ',')) curve.label << QString::fromStdString(line);
    QStringList text{QStringLiteral("Ausgleichskurve f\u00fcr %1, %2: %3")
                         .arg(Quantity(y), RangeText(records.x, series),
                              QString::fromStdString(std::string(analysis::ModelTitle(model))))};
    text << curve.label;
    text << QStringLiteral("RMSE = %1 %2").arg(Number(fit->rmse), y.unit);
    text << QStringLiteral("n = %1").arg(fit->n);
    result_ = text.join(QLatin1Char('\n'));
    lastMessage_.clear();
    // The record count the curve was fitted on; Refresh drops the curve once the count falls below
    // it.
    keptBefore_ = records.size();
    layer_->ShowCurve(std::move(curve));
    // Polling continues while the curve is shown, so a new sweep or an emptied memory still clears
    // it.
    KeepPolling();
}

void ChartAnalysis::CopyResult() {
    if (!result_.isEmpty()) QGuiApplication::clipboard()->setText(result_);
}

void ChartAnalysis::Remove() {
    // A waiting fit is dropped too, so removing the cursors also cancels it.
    pending_.reset();
    layer_->ClearCurve();
    layer_->RemoveCursors();
    Refresh();
}

void ChartAnalysis::ShowMessage(const QString& title, const QString& text, bool warning) {
    // The read-out shows lastMessage_ while a fit is pending. The box does not block and deletes
    // itself when closed.
    lastMessage_ = text;
    auto* box = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information, title, text,
                                QMessageBox::Ok, chart_->window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Every row other than the chart keeps its fixed height, or 0 when hidden, and the chart takes the
// rest of the current total, never below 0. For example, a total of 600 with a 60 px read-out and
// one hidden row leaves 540 for the chart.
void ChartAnalysis::GiveTheRestToTheChart() {
    // The splitter would leave the room the read-out takes or gives back
    // where it was; the fixed-height rows below keep their height.
    QList<int> sizes = splitter_->sizes();
    int total = 0;
    for (const int size : sizes) total += size;
    const int chart = splitter_->indexOf(chart_);
    int others = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        if (i == chart) continue;
        const QWidget* row = splitter_->widget(i);
        if (row->isHidden()) sizes[i] = 0;
        else if (row->maximumHeight() < QWIDGETSIZE_MAX) sizes[i] = row->maximumHeight();
        others += sizes[i];
    }
    sizes[chart] = std::max(0, total - others);
    splitter_->setSizes(sizes);
}

void ChartAnalysis::Refresh() {
    // A pending fit runs first, so the read-out built below already reflects its curve or message.
    if (!source_->Recording() && pending_) {
        const PendingFit fit = *pending_;
        pending_.reset();
        RunFit(fit.input, fit.model);
    }
    const PageRecords records = source_->Records();
    // A new sweep or an emptied memory: the curve belonged to records now gone.
    if (records.size() < keptBefore_) layer_->ClearCurve();
    // Updated on every refresh, so a growing record never trips the check above and only a drop in
    // count clears the curve.
    keptBefore_ = records.size();
    QStringList lines = ReadoutLines(records, layer_->RecordsAt(records), source_->CrossHairs());
    // Cursors placed before anything was recorded get a line saying why no values appear.
    if (records.size() == 0 && layer_->AnyCursor()) lines << QStringLiteral("Noch keine Messwerte aufgezeichnet.");
    if (pending_) lines << lastMessage_;
    // A pending fit keeps the read-out visible even without cursors, so that its waiting note can
    // be seen.
    const bool show = layer_->AnyCursor() || pending_.has_value();
    readout_->setText(lines.join(QLatin1Char('\n')));
    // Its lines and no more, the splitter gives the rest to the chart; from
    // the start as tall as both cursors with their differences would make
    // it, and never shorter while shown, so that moving a cursor never
    // resizes the chart.
    if (const QWidget* holder = readout_->parentWidget()) {
        QStringList tallest = lines;
        if (records.size() > 0) {
            // Cursors on the first and last record give the longest read-out, with both values and
            // their differences; with no records, the current lines are the only measure.
            tallest = ReadoutLines(records, CursorRecords{0, records.size() - 1}, source_->CrossHairs());
            if (pending_) tallest << lastMessage_;
        }
        const QMargins margins = readout_->contentsMargins();
        // The wrapping width is the holder's width inside the label's margins; the large height
        // only bounds the measuring rectangle.
        const int width = holder->width() - margins.left() - margins.right();
        const auto heightOf = [&](const QStringList& text) {
            return readout_->fontMetrics()
                       .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text.join(QLatin1Char('\n')))
                       .height() +
                   margins.top() + margins.bottom();
        };
        const int wanted = std::max(heightOf(lines), heightOf(tallest));
        // While shown, the height only grows. When hidden, it is set afresh, so the next showing
        // starts from the current text.
        if (readout_->isHidden() || wanted > readout_->height()) readout_->setFixedHeight(wanted);
    }
    // Only a change of visibility re-divides the splitter, so steady refreshes leave the chart's
    // size alone.
    if (show == readout_->isHidden()) {
        readout_->setVisible(show);
        GiveTheRestToTheChart();
    }
    // Polling stops only when no cursor, pending fit or curve is left; a pending fit keeps show
    // true, so the poll runs until the fit has run.
    if (!show && !layer_->ShownCurve()) poll_->stop();
}

}  // namespace movrant::ui
