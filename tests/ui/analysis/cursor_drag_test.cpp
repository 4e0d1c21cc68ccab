// The measuring cursors on the Y-t and bit pages, placed and dragged with
// real mouse events and moved with keys: what the read-out says, that a
// cursor costs no repaint of the chart, and that cursors stay until removed.
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMenu>

#include "analysis_fixture.h"
#include "ui/qt_text.h"

namespace movrant::ui::test {
namespace {

const QColor kCursor1(0, 255, 255);
const QColor kCursor2(255, 0, 255);

class CursorDrag : public YtAnalysisFixture {
protected:
    void SetUp() override {
        YtAnalysisFixture::SetUp();
        page->ytchannel->setCurrentIndex(2);  // A and B
        board.analog = [](int tick, int input) { return input == 1 ? tick : 102; };
        RunSweep();
        ASSERT_EQ(control->Recorder().Count(), 50u);
        QObject::connect(&Chart(), &TDefDiagram::OnPainted, [this] { ++paints; });
    }

    void Drag(double from, double to) {
        QTest::mousePress(&Chart(), Qt::LeftButton, {}, At(from));
        const int steps = 5;
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(&Chart(), At(from + (to - from) * i / steps));
        QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, At(to));
        QApplication::processEvents();
    }

    // The colour the window shows at a point of the chart.
    QColor OnScreen(const QImage& picture, QPoint chartPoint) {
        return picture.pixelColor(Chart().mapTo(&window, chartPoint));
    }

    int paints = 0;
};

TEST_F(CursorDrag, DraggedCursorsReadTheRecordsBelowThem) {
    Drag(0.2, 0.6);
    ASSERT_TRUE(Layer().Cursor(0));
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.6);
    EXPECT_FALSE(Layer().Cursor(1));
    // Record 30: t = 0,6 s, A read 31 counts, B 102, at 51 counts a volt.
    EXPECT_EQ(ReadoutLines(), QStringList{"Cursor 1:   t = 0,600 s   A = 0,61 V   B = 2,00 V"});

    Drag(0.4, 0.3);  // away from cursor 1: places cursor 2
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.6);
    EXPECT_DOUBLE_EQ(Layer().Cursor(1)->x(), 0.3);
    EXPECT_EQ(ReadoutLines(), (QStringList{"Cursor 1:   t = 0,600 s   A = 0,61 V   B = 2,00 V",
                                           "Cursor 2:   t = 0,300 s   A = 0,31 V   B = 2,00 V",
                                           "\u0394t = -0,300 s   \u0394A = -0,29 V   \u0394A/\u0394t = 0,9804 V/s   "
                                           "\u0394B = 0,00 V   \u0394B/\u0394t = 0 V/s"}));

    // Grabbed a few pixels beside its line, cursor 1 follows the mouse.
    QTest::mousePress(&Chart(), Qt::LeftButton, {}, At(0.6) + QPoint(3, 40));
    QTest::mouseMove(&Chart(), At(0.8));
    QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, At(0.8));
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.8);
    EXPECT_DOUBLE_EQ(Layer().Cursor(1)->x(), 0.3);
    EXPECT_EQ(ReadoutLines().value(0), QStringLiteral("Cursor 1:   t = 0,800 s   A = 0,80 V   B = 2,00 V"));
}

TEST_F(CursorDrag, MovingACursorLeavesTheChartAsItWas) {
    Drag(0.1, 0.15);  // the read-out appears and the chart gets shorter once
    QApplication::processEvents();
    const QImage canvas = Chart().GetCanvas().Image().copy();
    paints = 0;
    Drag(0.15, 0.9);
    Drag(0.5, 0.7);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(Chart().GetCanvas().Image(), canvas);
    // What the screen shows has the cursors over the trace.
    const QImage picture = window.grab().toImage();
    const int top = Chart().Mapping().PlotTop + 20;
    EXPECT_EQ(OnScreen(picture, QPoint(Chart().XToPixel(0.9), top)), kCursor1);
    EXPECT_EQ(OnScreen(picture, QPoint(Chart().XToPixel(0.7), top)), kCursor2);
    EXPECT_NE(OnScreen(picture, QPoint(Chart().XToPixel(0.15), top)), kCursor1);
}

TEST_F(CursorDrag, KeysPlaceMoveAndRemoveTheCursors) {
    Chart().setFocus();
    QTest::keyClick(&Chart(), Qt::Key_1);
    ASSERT_TRUE(Layer().Cursor(0));
    const double middle = Layer().Cursor(0)->x();
    EXPECT_NEAR(middle, 0.5, 0.011);  // the record nearest the middle of the plot
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double step;
    } moves[] = {{Qt::Key_Right, {}, 0.02}, {Qt::Key_Right, Qt::ShiftModifier, 0.2}, {Qt::Key_Left, {}, -0.02}};
    double expected = middle;
    for (const auto& m : moves) {
        QTest::keyClick(&Chart(), m.key, m.modifiers);
        expected += m.step;
        EXPECT_NEAR(Layer().Cursor(0)->x(), expected, 1e-9);
    }
    // Never beyond the last record.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&Chart(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.98);

    QTest::keyClick(&Chart(), Qt::Key_2);
    ASSERT_TRUE(Layer().Cursor(1));
    QTest::keyClick(&Chart(), Qt::Key_Left);
    EXPECT_NEAR(Layer().Cursor(1)->x(), middle - 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.98);
    EXPECT_EQ(ReadoutLines().size(), 3);

    QTest::keyClick(&Chart(), Qt::Key_Delete);
    EXPECT_FALSE(Layer().AnyCursor());
    EXPECT_TRUE(ReadoutLines().isEmpty());
    EXPECT_TRUE(analysis->Readout().isHidden());
}

TEST_F(CursorDrag, CursorsStayAcrossRepaintsResizesAndNewSweeps) {
    Drag(0.4, 0.4);
    Chart().Paint();
    window.resize(700, 560);
    QApplication::processEvents();
    ASSERT_TRUE(Layer().Cursor(0));
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.4);
    const int top = Chart().Mapping().PlotTop + 20;
    EXPECT_EQ(OnScreen(window.grab().toImage(), QPoint(Chart().XToPixel(0.4), top)), kCursor1);

    board.tick = 100;
    RunSweep();
    EXPECT_DOUBLE_EQ(Layer().Cursor(0)->x(), 0.4);
    // The new sweep's record at 0,4 s, read at tick 121.
    EXPECT_EQ(ReadoutLines().value(0), QStringLiteral("Cursor 1:   t = 0,400 s   A = 2,37 V   B = 2,00 V"));
    EXPECT_EQ(OnScreen(window.grab().toImage(), QPoint(Chart().XToPixel(0.4), top)), kCursor1);
}

TEST_F(CursorDrag, CursorsReadLiveWhileASweepRuns) {
    board.tick = 0;
    page->ytstart->setValue(0);
    control->timer->stop();  // the ticks come by hand, also while the drags run the event loop
    Drag(0.9, 0.9);          // before the first record
    EXPECT_EQ(ReadoutLines(), QStringList{"Noch keine Messwerte aufgezeichnet."});
    TickWhileRunning(6);  // records up to 0,1 s; none at the cursor yet: the latest one is read
    EXPECT_NEAR(Layer().Cursor(0)->x(), 0.9, 0.003);  // within its pixel
    EXPECT_EQ(ReadoutLines().value(0), QStringLiteral("Cursor 1:   t = 0,100 s   A = 0,12 V   B = 2,00 V"));
    TickWhileRunning(20);
    EXPECT_EQ(ReadoutLines().value(0), QStringLiteral("Cursor 1:   t = 0,500 s   A = 0,51 V   B = 2,00 V"));
}

TEST_F(CursorDrag, CopiedPictureHasTheCursorsAndTheTextExportStaysAsItIs) {
    QMenu& menu = *page->PopupMenu2;
    menu.actions().at(1)->trigger();  // "Kopieren als Text"
    const QString textBefore = QGuiApplication::clipboard()->text();
    ASSERT_FALSE(textBefore.isEmpty());

    Drag(0.2, 0.2);
    Drag(0.7, 0.7);
    analysis->Fit(0, analysis::FitModel::kLinear);
    ASSERT_TRUE(Layer().ShownCurve());

    menu.actions().at(0)->trigger();  // "Kopieren als Bild"
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_EQ(picture.size(), window.size());
    const int top = Chart().Mapping().PlotTop + 20;
    EXPECT_EQ(OnScreen(picture, QPoint(Chart().XToPixel(0.2), top)), kCursor1);
    EXPECT_EQ(OnScreen(picture, QPoint(Chart().XToPixel(0.7), top)), kCursor2);

    menu.actions().at(1)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), textBefore);
}

// The bit page: cursors and their times, no analyses.
class BitCursors : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(438, 463);
        auto* layout = new QVBoxLayout(&window);
        page = new BitPage(&window);
        layout->addWidget(page);
        const RecorderEnvironment env{&board, &clock, &boardSetUp, [] { return rec::ShownDefinitions{}; }, [] {},
                                      &window};
        control = new BitControl(*page, env, &window);
        analysis = AttachBitAnalysis(*page, *control);
        page->timedd->setCurrentIndex(3);
        page->timedd->setCurrentIndex(0);  // 1 s
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        page->ddstart->setValue(0);
        for (int ticks = 0; page->ddstart->value() == 0 && ticks < 5000; ++ticks) {
            clock.Advance(20);
            board.NextTick();
            control->TimerTick();
        }
    }

    QWidget window;
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    BitPage* page = nullptr;
    BitControl* control = nullptr;
    ChartAnalysis* analysis = nullptr;
};

TEST_F(BitCursors, ReadTimesOnlyAndOfferNoAnalysis) {
    QStringList items;
    for (const QAction* a : page->ddmenu->actions()) items << a->text();
    EXPECT_FALSE(items.contains(QStringLiteral("Statistik")));
    EXPECT_FALSE(items.contains(QStringLiteral("Ausgleichskurve \u2026")));
    EXPECT_TRUE(items.contains(QStringLiteral("Cursor entfernen")));

    TDefDiagram& chart = *page->dddiagram;
    for (const double t : {0.24, 0.5}) {
        const QPoint at(chart.XToPixel(t), chart.YToPixel(4));
        QTest::mousePress(&chart, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, at);
    }
    analysis->Refresh();
    EXPECT_EQ(analysis->Readout().text(),
              QStringLiteral("Cursor 1:   t = 0,240 s\nCursor 2:   t = 0,500 s\n\u0394t = 0,260 s"));
}

}  // namespace
}  // namespace movrant::ui::test
