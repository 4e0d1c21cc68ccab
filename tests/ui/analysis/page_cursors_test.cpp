// Cursors on a definition's scale and the X-Y page's cross-hairs: the
// read-out in the units the chart shows, and a fitted curve placed through
// the same conversions the traces take.
#include <QComboBox>
#include <QSlider>
#include <QTimer>

#include "../../recorders/test_definition.h"
#include "analysis_fixture.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"

namespace movrant::ui::test {
namespace {

class DefinitionScale : public YtAnalysisFixture {};

TEST_F(DefinitionScale, ReadOutAndCurveInTheDefinitionsUnit) {
    SensorDefinition def = rec::test::TenthsDefinition();  // reading r is r/10 − 5
    def.Quantity.Assign("Weg");
    def.Unit.Assign("cm");
    shown[0] = &def;
    page->ytchannel->setCurrentIndex(1);
    page->ytchannel->setCurrentIndex(0);  // A alone: the chart shows the definition's scale
    ASSERT_EQ(Chart().DiaType(), ltXLINYDEF);
    board.tick = 0;
    board.analog = [](int tick, int input) { return input == 1 ? 50 + tick : 0; };  // record i reads 51 + i
    RunSweep();

    QTest::mouseClick(&Chart(), Qt::LeftButton, {}, At(0.2));
    EXPECT_EQ(ReadoutLines(), QStringList{"Cursor 1:   t = 0,200 s   Weg = 1,10 cm"});

    analysis->Layer().RemoveCursors();
    analysis->Fit(0, analysis::FitModel::kLinear);
    ASSERT_TRUE(Layer().ShownCurve()) << analysis->LastMessage().toStdString();
    EXPECT_TRUE(analysis->ResultText().startsWith(QStringLiteral("Ausgleichskurve f\u00fcr Weg (cm)")))
        << analysis->ResultText().toStdString();
    // 5 cm/s from 0,1 cm on: drawn where the records' readings 51..100 lie.
    const auto& points = Layer().ShownCurve()->points;
    EXPECT_DOUBLE_EQ(points.front().y(), 51);
    EXPECT_DOUBLE_EQ(points.back().y(), 100);
}

class CrossHairs : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(438, 463);
        auto* layout = new QVBoxLayout(&window);
        page = new XyPage(&window);
        layout->addWidget(page);
        const RecorderEnvironment env{&board, &clock, &boardSetUp, [] { return rec::ShownDefinitions{}; }, [] {},
                                      &window};
        control = new XyControl(*page, env, &window);
        control->xytimer->stop();
        analysis = AttachXyAnalysis(*page, *control, env);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Point k (from 0): A reads 10 + 2k, B 200 − k.
        board.analog = [](int tick, int input) { return input == 1 ? 10 + 2 * tick : 200 - tick; };
        page->xystart->setValue(0);
        for (int k = 0; k < 100; ++k, board.NextTick()) control->xytimerTimer();
        ASSERT_EQ(control->Recorder().Count(), 100);
    }

    TDefDiagram& Chart() { return *page->xydiagram; }
    QPoint PointPixel(int k) {
        return QPoint(Chart().XToPixel((10 + 2 * k) / 51.0), Chart().YToPixel((200 - k) / 51.0));
    }

    QWidget window;
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    XyPage* page = nullptr;
    XyControl* control = nullptr;
    ChartAnalysis* analysis = nullptr;
};

TEST_F(CrossHairs, SnapToThePointsAndReadThemByNumber) {
    QTest::mouseClick(&Chart(), Qt::LeftButton, {}, PointPixel(20) + QPoint(-1, 1));  // beside it: snaps
    EXPECT_EQ(analysis->Layer().CursorPixel(0), PointPixel(20));
    QTest::mousePress(&Chart(), Qt::LeftButton, {}, PointPixel(80));
    QTest::mouseMove(&Chart(), PointPixel(70));
    QTest::mouseMove(&Chart(), PointPixel(60));
    QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, PointPixel(60));
    EXPECT_EQ(analysis->Layer().CursorPixel(1), PointPixel(60));
    analysis->Refresh();
    // Point 21: 50 and 180 counts; point 61: 130 and 140 counts, at 51 a volt.
    EXPECT_EQ(analysis->Readout().text().split(QLatin1Char('\n')),
              (QStringList{"Cursor 1:   Punkt 21   U1 = 0,98 V   U2 = 3,53 V",
                           "Cursor 2:   Punkt 61   U1 = 2,55 V   U2 = 2,75 V",
                           "\u0394U1 = 1,57 V   \u0394U2 = -0,78 V   \u0394U2/\u0394U1 = -0,5 V/V"}));

    // Between the cross-hairs the points lie on U2 = 3,92 V − 0,5·U1 + 0,098 V.
    analysis->Fit(0, analysis::FitModel::kLinear);
    ASSERT_TRUE(analysis->Layer().ShownCurve()) << analysis->LastMessage().toStdString();
    EXPECT_TRUE(analysis->ResultText().contains(QStringLiteral("\nn = 41"))) << analysis->ResultText().toStdString();
    EXPECT_EQ(analysis->Layer().ShownCurve()->colour, control->XyLineColor());
}

}  // namespace
}  // namespace movrant::ui::test
