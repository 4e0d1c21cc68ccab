// "Statistik" and "Ausgleichskurve …" on the Y-t page over the range between
// the cursors, on recordings generated through the scripted board.
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QRegularExpression>

#include <cmath>

#include "analysis/fit.h"
#include "analysis/series_range.h"
#include "analysis_fixture.h"

namespace movrant::ui::test {
namespace {

using analysis::FitModel;

// A parameter line of the label, "C = 2,498 ± 0,012", as numbers.
struct LabelParameter {
    double value;
    double error;
};

std::optional<LabelParameter> ParameterOf(const QStringList& label, const QString& name) {
    const QRegularExpression line(QStringLiteral("^%1 = (-?[0-9]+(?:,[0-9]+)?) \u00b1 ([0-9]+(?:,[0-9]+)?)$").arg(name));
    for (const QString& l : label) {
        const auto match = line.match(l);
        if (!match.hasMatch()) continue;
        const auto number = [](QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        return LabelParameter{number(match.captured(1)), number(match.captured(2))};
    }
    return std::nullopt;
}

class ChartFit : public YtAnalysisFixture {
protected:
    // Input A discharges like a capacitor, y = 3,92 V · e^(−2,5/s · t) + 0,39 V,
    // in whole counts of 51 a volt; record i is taken at t = 0,02 s · i.
    void RecordDischarge() {
        page->ytchannel->setCurrentIndex(0);  // A
        board.tick = 0;
        board.analog = [](int tick, int input) {
            const double t = 0.02 * (tick - 1);
            return input == 1 ? static_cast<std::int32_t>(std::lround(20 + 200 * std::exp(-2.5 * t))) : 0;
        };
        RunSweep();
        ASSERT_EQ(control->Recorder().Count(), 50u);
    }

    void Click(double seconds) {
        QTest::mouseClick(&Chart(), Qt::LeftButton, {}, At(seconds));
    }
};

TEST_F(ChartFit, ExponentialFitOfADischargeFindsItsParametersAndLabelsTheChart) {
    RecordDischarge();
    Click(0.1);
    Click(0.9);
    analysis->Fit(0, FitModel::kExponential);
    ASSERT_TRUE(Layer().ShownCurve()) << analysis->LastMessage().toStdString();
    const CursorLayer::Curve& curve = *Layer().ShownCurve();

    EXPECT_EQ(curve.colour, control->PenColor(1));
    ASSERT_EQ(curve.label.size(), 5);
    EXPECT_TRUE(curve.label[0].startsWith(QStringLiteral("y = "))) << curve.label[0].toStdString();
    EXPECT_TRUE(curve.label[0].contains(QStringLiteral("\u00b7e^(\u2212"))) << curve.label[0].toStdString();
    EXPECT_TRUE(curve.label[4].startsWith(QStringLiteral("R\u00b2 = 0,99"))) << curve.label[4].toStdString();
    const struct {
        const char* name;
        double truth;
    } parameters[] = {{"A", 200.0 / 51}, {"B", 20.0 / 51}, {"C", 2.5}};
    for (const auto& p : parameters) {
        const auto found = ParameterOf(curve.label, QString::fromLatin1(p.name));
        ASSERT_TRUE(found) << p.name << " not in " << curve.label.join('|').toStdString();
        EXPECT_GT(found->error, 0.0) << p.name;
        // Whole counts are the only noise: the truth lies within a few errors.
        EXPECT_NEAR(found->value, p.truth, 4 * found->error + 0.01 * p.truth) << p.name;
    }
    // The curve spans the range between the cursors and follows the records.
    EXPECT_DOUBLE_EQ(curve.points.front().x(), 0.1);
    EXPECT_DOUBLE_EQ(curve.points.back().x(), 0.9);
    EXPECT_NEAR(curve.points.front().y(), (20 + 200 * std::exp(-0.25)) / 51, 0.02);

    const QString result = analysis->ResultText();
    EXPECT_TRUE(result.contains(QStringLiteral("t von 0,100 s bis 0,900 s"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("\nn = 41"))) << result.toStdString();  // records 5..45
    EXPECT_TRUE(result.contains(curve.label.join(QLatin1Char('\n'))));
    analysis->CopyResultAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), result);
}

TEST_F(ChartFit, RefusedFitsShowTheCoresMessageAndNoCurve) {
    RecordDischarge();
    const struct {
        const char* what;
        double from, to;
        FitModel model;
    } cases[] = {
        {"a power law over t = 0", 0.0, 0.5, FitModel::kPower},
        {"one record for three parameters", 0.3, 0.3, FitModel::kQuadratic},
        {"two records for three parameters", 0.3, 0.32, FitModel::kExponential},
    };
    for (const auto& c : cases) {
        Layer().RemoveCursors();
        analysis->Fit(0, FitModel::kLinear);  // a curve that the refusal must take away
        ASSERT_TRUE(Layer().ShownCurve());
        Layer().PlaceCursor(0, QPointF(c.from, 0));
        Layer().PlaceCursor(1, QPointF(c.to, 0));
        analysis->Fit(0, c.model);
        EXPECT_FALSE(Layer().ShownCurve()) << c.what;
        analysis::Series series = analysis->RangeSeries(0);
        EXPECT_EQ(analysis->LastMessage().toStdString(), analysis::FitCurve(series, c.model).message()) << c.what;
        EXPECT_FALSE(analysis->LastMessage().isEmpty()) << c.what;
    }
}

TEST_F(ChartFit, AFitAskedForDuringASweepWaitsForItsEnd) {
    page->ytchannel->setCurrentIndex(0);
    board.tick = 0;
    board.analog = [](int tick, int) { return 2 * tick + 10; };
    page->ytstart->setValue(0);
    control->timer->stop();  // the ticks come by hand
    TickWhileRunning(10);
    analysis->Fit(0, FitModel::kLinear);
    EXPECT_TRUE(analysis->FitWaiting());
    EXPECT_FALSE(Layer().ShownCurve());
    EXPECT_TRUE(ReadoutLines().contains(
        QStringLiteral("Die Ausgleichskurve folgt, sobald die Aufzeichnung angehalten ist.")));

    TickWhileRunning(5000);
    analysis->Refresh();  // what the read-out's timer does
    EXPECT_FALSE(analysis->FitWaiting());
    ASSERT_TRUE(Layer().ShownCurve());
    // All 50 records, on the line 0,235 V + 1,961 V/s · t they were made on.
    EXPECT_TRUE(analysis->ResultText().contains(QStringLiteral("\nn = 50")));
    const auto m = ParameterOf(Layer().ShownCurve()->label, QStringLiteral("m"));
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->value, 2.0 / 51 / 0.02, 1e-3);

    // The next sweep takes the curve away.
    page->ytstart->setValue(0);
    TickWhileRunning(3);
    analysis->Refresh();
    EXPECT_FALSE(Layer().ShownCurve());
}

TEST_F(ChartFit, StatisticsOfTheRangeBetweenTheCursors) {
    page->ytchannel->setCurrentIndex(0);
    board.tick = 0;
    board.analog = [](int tick, int) { return tick; };  // record i reads i + 1
    RunSweep();
    Click(0.4);
    Click(0.2);  // the order of the cursors does not matter
    ASSERT_TRUE(analysis->ShowStatistics()) << analysis->LastMessage().toStdString();
    const QStringList lines = analysis->ResultText().split(QLatin1Char('\n'));
    // Records 10..20 read 11..21 counts: mean 16/51 V, rising 1/51 V every 20 ms.
    EXPECT_EQ(lines, (QStringList{"A (V), t von 0,200 s bis 0,400 s:", "  n = 11", "  Minimum = 0,2157 V",
                                  "  Maximum = 0,4118 V", "  Mittelwert = 0,3137 V",
                                  "  Standardabweichung = 0,06503 V", "  Fl\u00e4che = 0,06275 V\u00b7s",
                                  "  Steigung = 0,9804 V/s"}));
}

// The pop-up's items as a user reaches them: "Ausgleichskurve …" asks for
// the input and the model, "Statistik" shows its numbers in a box.
TEST_F(ChartFit, MenuItemsAskAndShow) {
    RecordDischarge();
    QStringList items;
    for (const QAction* a : page->PopupMenu2->actions()) items << a->text();
    EXPECT_EQ(items.mid(items.size() - 4), (QStringList{"Statistik", "Ausgleichskurve …", "Ergebnis kopieren",
                                                         "Cursor entfernen"}));

    analysis->FitAction->trigger();
    auto* dialog = window.findChild<QDialog*>();
    ASSERT_NE(dialog, nullptr);
    auto boxes = dialog->findChildren<QComboBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->currentText(), QStringLiteral("A (V)"));
    const int exponential = boxes[1]->findData(static_cast<int>(FitModel::kExponential));
    ASSERT_GE(exponential, 0);
    boxes[1]->setCurrentIndex(exponential);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(Layer().ShownCurve()) << analysis->LastMessage().toStdString();
    EXPECT_TRUE(Layer().ShownCurve()->label.value(0).contains(QStringLiteral("e^(")));

    analysis->StatisticsAction->trigger();
    QMessageBox* statistics = nullptr;
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->windowTitle() == QStringLiteral("Statistik")) statistics = box;
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->text(), analysis->ResultText());
    EXPECT_TRUE(statistics->text().startsWith(QStringLiteral("A (V), t von 0,000 s bis 0,980 s:")));

    analysis->RemoveAction->trigger();
    EXPECT_FALSE(Layer().ShownCurve());
}

}  // namespace
}  // namespace movrant::ui::test
