/*
 * Tests the TDefAnal meter through pictures it renders and through paint counts on a meter that is
 * shown. The tests cover its defaults, which setter calls repaint, where the needle and band fall
 * on the 197 x 129 window meter, how a sensor definition changes the caption and the needle's
 * position, text scaling, and the mouse signals.
 */
#include "five_mark_definition.h"
#include "ui/definitions/def_anal.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "../widgets/paint_counter.h"

namespace {

// The window's meter: 197 x 129, a definition with five marks at hand.
movrant::SensorDefinition FiveMarkDefinition() {
    // Adds the degree-Celsius unit and a linear position table to the shared five-mark definition.
    // Raw r maps to r * 1000 / 255, so 0 gives 0, 128 gives 501 and 255 gives 1000.
    movrant::SensorDefinition d = movrant::test::FiveMarkDefinition();
    d.Unit.Assign("\xB0" "C");
    for (int r = 0; r < movrant::kTableSize; ++r) d.PositionTable[r] = r * 1000 / 255;
    return d;
}

void MakeWindowMeter(TDefAnal& meter) {
    meter.resize(197, 129);
    // A red needle tells needle pixels apart from the black default.
    meter.SetNeedleColor(Qt::red);
}

// The ink of the value text on the band: rows and columns that differ from
// the band's colour below row `bandTop`.
QRect ValueInk(const QImage& picture, int bandTop, const QColor& band) {
    // Each pixel that differs from the band colour widens the rectangle by union with a 1 x 1
    // rect; an empty result means nothing was drawn from bandTop down.
    QRect ink;
    for (int y = bandTop; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != band) ink |= QRect(x, y, 1, 1);
    return ink;
}

// A meter made twice as large for a projector draws its texts twice as large
// and twice as far from the band; at 1, or with a refused scale, nothing moves.
TEST(DefAnal, TextScaleGrowsTextsAndTheirDistanceFromTheBand) {
    TDefAnal meter;
    meter.resize(394, 258);  // S = 326, band from row 163
    meter.SetBBColor(Qt::gray);
    meter.SetValue(88);
    const QImage asDesigned = meter.Render();
    // Scales of 0 and -2 are refused and the scale stays at 1. Setting 1 again must give the
    // designed picture pixel for pixel.
    for (double refused : {0.0, -2.0}) {
        meter.SetTextScale(refused);
        EXPECT_EQ(meter.TextScale(), 1.0);
    }
    meter.SetTextScale(1.0);
    EXPECT_EQ(meter.Render(), asDesigned);

    // At scale 2 the ink's height, its width and the distance of its top below row 163 must each
    // double, within a few pixels for rounding.
    meter.SetTextScale(2.0);
    const QRect small = ValueInk(asDesigned, 163, Qt::gray);
    const QRect large = ValueInk(meter.Render(), 163, Qt::gray);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_NEAR(large.height(), 2 * small.height(), 2);
    EXPECT_NEAR(large.width(), 2 * small.width(), 3);
    EXPECT_NEAR(large.top() - 163, 2 * (small.top() - 163), 3);
}

TEST(DefAnal, ConstructorDefaults) {
    TDefAnal meter;
    EXPECT_EQ(meter.size(), QSize(190, 145));
    EXPECT_FALSE(meter.IsDef());
    EXPECT_EQ(meter.NeedleColor(), QColor(Qt::black));
    EXPECT_EQ(meter.Value(), 0);
    EXPECT_EQ(meter.Max(), 255);
    EXPECT_EQ(meter.Minor(), 1);
    EXPECT_EQ(meter.Scale(), "0;1;2;3;4;5");
    EXPECT_EQ(meter.Caption(), "Volt");
    EXPECT_EQ(meter.Definition(), movrant::SensorDefinition{});
}

// Each row: a setter call that must change nothing, and one that must be taken.
struct SetterCase {
    const char* what;
    std::function<void(TDefAnal&)> refused;
    std::function<void(TDefAnal&)> accepted;
    std::function<bool(const TDefAnal&)> tookAccepted;
};

TEST(DefAnal, SettersRepaintOnlyOnAnAcceptedChange) {
    // The refused calls give the defaults again (Max 255, Value 0, caption Volt, black needle),
    // repeat the current colours, or give values the meter rejects: a scale of "ab", Max 1, Minor
    // 11 and Minor -1. Together with the accepted calls, the test expects Max above 1 and Minor
    // from 0 to 10.
    const SetterCase cases[] = {
        {"Scale", [](TDefAnal& m) { m.SetScale("ab"); }, [](TDefAnal& m) { m.SetScale("0;5"); },
         [](const TDefAnal& m) { return m.Scale() == "0;5"; }},
        {"Max", [](TDefAnal& m) { m.SetMax(1); }, [](TDefAnal& m) { m.SetMax(2); },
         [](const TDefAnal& m) { return m.Max() == 2; }},
        {"Max same", [](TDefAnal& m) { m.SetMax(255); }, [](TDefAnal& m) { m.SetMax(1023); },
         [](const TDefAnal& m) { return m.Max() == 1023; }},
        {"Minor", [](TDefAnal& m) { m.SetMinor(11); }, [](TDefAnal& m) { m.SetMinor(10); },
         [](const TDefAnal& m) { return m.Minor() == 10; }},
        {"Minor negative", [](TDefAnal& m) { m.SetMinor(-1); }, [](TDefAnal& m) { m.SetMinor(0); },
         [](const TDefAnal& m) { return m.Minor() == 0; }},
        {"Value", [](TDefAnal& m) { m.SetValue(0); }, [](TDefAnal& m) { m.SetValue(-7); },
         [](const TDefAnal& m) { return m.Value() == -7; }},
        {"Caption", [](TDefAnal& m) { m.SetCaption("Volt"); }, [](TDefAnal& m) { m.SetCaption(""); },
         [](const TDefAnal& m) { return m.Caption().isEmpty(); }},
        {"IsDef", [](TDefAnal& m) { m.SetIsDef(false); }, [](TDefAnal& m) { m.SetIsDef(true); },
         [](const TDefAnal& m) { return m.IsDef(); }},
        {"NeedleColor", [](TDefAnal& m) { m.SetNeedleColor(Qt::black); },
         [](TDefAnal& m) { m.SetNeedleColor(Qt::blue); },
         [](const TDefAnal& m) { return m.NeedleColor() == QColor(Qt::blue); }},
        {"BKColor", [](TDefAnal& m) { m.SetBKColor(m.BKColor()); },
         [](TDefAnal& m) { m.SetBKColor(QColor(1, 2, 3)); },
         [](const TDefAnal& m) { return m.BKColor() == QColor(1, 2, 3); }},
        {"BBColor", [](TDefAnal& m) { m.SetBBColor(m.BBColor()); },
         [](TDefAnal& m) { m.SetBBColor(QColor(4, 5, 6)); },
         [](const TDefAnal& m) { return m.BBColor() == QColor(4, 5, 6); }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window and meter for each row keep one row's paints out of the next row's count.
        QWidget window;
        TDefAnal meter(&window);
        PaintCounter counted(&meter);
        // Showing the meter and waiting first lets its initial paints happen, so the count checked
        // below is expected to start from 0.
        ASSERT_TRUE(counted.ShowAndSettle());

        const QImage before = meter.Render();
        c.refused(meter);
        PaintCounter::Settle();
        EXPECT_EQ(counted.paints, 0);
        EXPECT_EQ(meter.Render(), before);

        c.accepted(meter);
        PaintCounter::Settle();
        EXPECT_TRUE(c.tookAccepted(meter));
        EXPECT_EQ(counted.paints, 1);
    }
}

// Setting an equal definition again, or clearing a meter that is already cleared, still repaints:
// four calls give four paints.
TEST(DefAnal, DefinitionCommandsRepaintAlways) {
    QWidget window;
    TDefAnal meter(&window);
    PaintCounter counted(&meter);
    ASSERT_TRUE(counted.ShowAndSettle());
    const movrant::SensorDefinition d = FiveMarkDefinition();
    meter.SetDefinition(d);
    PaintCounter::Settle();
    meter.SetDefinition(d);
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 2);
    meter.ClearDefinition();
    PaintCounter::Settle();
    meter.ClearDefinition();
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 4);
}

TEST(DefAnal, NeedleEndsAtTheScaleEnds) {
    TDefAnal meter;
    MakeWindowMeter(meter);
    // At value 0 the needle's tip is red at (24, 48), the left end of the arc; at Max it moves to
    // (172, 48) and leaves the left end.
    EXPECT_EQ(meter.Render().pixelColor(24, 48), QColor(Qt::red));
    meter.SetValue(meter.Max());
    const QImage atMax = meter.Render();
    EXPECT_EQ(atMax.pixelColor(172, 48), QColor(Qt::red));
    EXPECT_NE(atMax.pixelColor(24, 48), QColor(Qt::red));
}

TEST(DefAnal, BandCoversTheLowerPartFromRowB) {
    TDefAnal meter;
    MakeWindowMeter(meter);
    meter.SetBKColor(QColor(250, 250, 250));
    meter.SetBBColor(QColor(171, 171, 171));
    const QImage picture = meter.Render();
    // Row 80 is still background and row 81 is already band, so the band starts at row 81 and
    // reaches the far corner at (196, 128).
    EXPECT_EQ(picture.pixelColor(1, 80), QColor(250, 250, 250));
    EXPECT_EQ(picture.pixelColor(1, 81), QColor(171, 171, 171));
    EXPECT_EQ(picture.pixelColor(196, 128), QColor(171, 171, 171));
    // The pivot lies in the band: the needle's lower part is hidden.
    EXPECT_EQ(picture.pixelColor(98, 122), QColor(171, 171, 171));
}

TEST(DefAnal, ValueBeyondThePositionTableStandsAtItsLastEntry) {
    TDefAnal meter;
    MakeWindowMeter(meter);
    movrant::SensorDefinition d{};
    // Only entry 255 is set, to 500, the middle of the arc. A value of 1023 past the table's end
    // takes that entry; -5 takes entry 0, which is 0, the left end.
    d.PositionTable[255] = 500;  // the top of the arc: (98, 17)
    meter.SetDefinition(d);
    meter.SetValue(1023);
    const QImage picture = meter.Render();
    EXPECT_EQ(picture.pixelColor(98, 17), QColor(Qt::red));
    meter.SetValue(-5);  // and below it at the first entry: the left end
    EXPECT_EQ(meter.Render().pixelColor(24, 48), QColor(Qt::red));
}

// The rectangle of the caption text on the window's meter (top edge at y 61).
QImage CaptionArea(const QImage& picture) { return picture.copy(48, 61, 100, 16); }
QImage BandArea(const QImage& picture) { return picture.copy(0, 81, 197, 48); }

TEST(DefAnal, DefinitionShowsItsUnitAndTheRawValue) {
    TDefAnal withDefinition;
    MakeWindowMeter(withDefinition);
    withDefinition.SetDefinition(FiveMarkDefinition());
    withDefinition.SetValue(200);

    TDefAnal plain;
    MakeWindowMeter(plain);
    plain.SetCaption(QString::fromUtf8("°C"));
    plain.SetValue(200);

    const QImage shown = withDefinition.Render();
    // With a definition, the meter must draw the same caption and band as a plain meter captioned
    // °C at raw value 200. The Volt check shows that the caption area does tell captions apart.
    EXPECT_EQ(CaptionArea(shown), CaptionArea(plain.Render()));
    EXPECT_EQ(BandArea(shown), BandArea(plain.Render()));
    plain.SetCaption("Volt");
    EXPECT_NE(CaptionArea(shown), CaptionArea(plain.Render()));
}

TEST(DefAnal, ClearDefinitionReturnsToTheScaleAndKeepsTheCopy) {
    TDefAnal fresh;
    MakeWindowMeter(fresh);
    TDefAnal meter;
    MakeWindowMeter(meter);
    const movrant::SensorDefinition d = FiveMarkDefinition();

    // Clearing returns to the plain scale picture but keeps the definition, so SetIsDef(true)
    // alone brings the defined picture back.
    meter.SetDefinition(d);
    const QImage defined = meter.Render();
    EXPECT_NE(defined, fresh.Render());
    meter.ClearDefinition();
    EXPECT_FALSE(meter.IsDef());
    EXPECT_EQ(meter.Render(), fresh.Render());
    EXPECT_EQ(meter.Definition(), d);
    meter.SetIsDef(true);
    EXPECT_EQ(meter.Render(), defined);
}

TEST(DefAnal, ClicksAndDoubleClicksAreReportedOnce) {
    QWidget window;
    TDefAnal meter(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A double click must raise one doubleClicked and no further clicked, and a right click raises
    // no clicked signal.
    QSignalSpy clicks(&meter, &TDefAnal::clicked);
    QSignalSpy doubles(&meter, &TDefAnal::doubleClicked);
    QTest::mouseClick(&meter, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseDClick(&meter, Qt::LeftButton);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&meter, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
