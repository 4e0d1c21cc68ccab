/*
 * Tests for the TAMAdvLed lamp widget and its built-in pictures. They cover the widget's defaults
 * and its fixed 13 by 13 size, the OnLedStateChanged signal with its running switch count, and
 * which setters repaint. They also cover how border style, Ctl3D and lamp type select a picture
 * name. Every picture is checked to use only the four role colours. The rendered lamp is checked
 * to swap the body role for the state colour and the outside role for the parent's background.
 * Repaints are counted through PaintCounter after the lamp is shown inside a parent window.
 */
#include "ui/widgets/adv_led.h"

#include <QFrame>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <set>

#include "paint_counter.h"
#include "ui/widgets/led_pictures.h"

namespace {

using movrant::kLedBodyRole;
using movrant::kLedLightRole;
using movrant::kLedOutsideRole;
using movrant::kLedShadeRole;

// Collects each distinct colour of the image with alpha forced to full, so entries compare equal
// to QColor::rgb() values, which also carry a full alpha; a 13 by 13 picture yields at most 169
// entries.
std::set<QRgb> ColoursOf(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

// True when the opaque rgb value of c occurs in a set built by ColoursOf.
bool Has(const std::set<QRgb>& colours, const QColor& c) { return colours.count(c.rgb()) != 0; }

TEST(AdvLed, StartsAsARaisedRoundGreenLampThatIsOff) {
    TAMAdvLed lamp;
    EXPECT_EQ(lamp.size(), QSize(13, 13));
    EXPECT_EQ(lamp.BorderStyle(), TBorder::brRaised);
    EXPECT_TRUE(lamp.Ctl3D());
    EXPECT_FALSE(lamp.LedOn());
    EXPECT_EQ(lamp.LedType(), TLedType::ltRound);
    EXPECT_EQ(lamp.ColorOff(), QColor(0, 128, 0));
    EXPECT_EQ(lamp.ColorOn(), QColor(0, 255, 0));
    // The name follows from the default round type together with the raised 3D border.
    EXPECT_EQ(lamp.PictureName(), "AMRNDLED3DUP");
}

TEST(AdvLed, StaysThirteenByThirteenWhateverSizeItIsGiven) {
    TAMAdvLed lamp;
    // Both resize and setGeometry are tried, since either could change the size; the lamp keeps 13
    // by 13 after each.
    lamp.resize(40, 20);
    EXPECT_EQ(lamp.size(), QSize(13, 13));
    lamp.setGeometry(5, 5, 30, 30);
    EXPECT_EQ(lamp.size(), QSize(13, 13));
}

TEST(AdvLed, EveryChangeOfStateIsCountedAndReported) {
    TAMAdvLed lamp;
    // Each emission carries the lamp, the new state and the number of switches so far. The three
    // real changes give counts 1, 2 and 3, while the repeated true neither emits nor counts, so
    // NumSwitch ends at 3.
    QSignalSpy spy(&lamp, &TAMAdvLed::OnLedStateChanged);
    lamp.SetLedOn(true);
    lamp.SetLedOn(true);  // no change, no call
    lamp.SetLedOn(false);
    lamp.SetLedOn(true);
    ASSERT_EQ(spy.count(), 3);
    const bool states[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spy.at(i).at(0).value<TAMAdvLed*>(), &lamp);
        EXPECT_EQ(spy.at(i).at(1).toBool(), states[i]);
        EXPECT_EQ(spy.at(i).at(2).toInt(), i + 1);
    }
    EXPECT_EQ(lamp.NumSwitch(), 3);
}

// The lamp starts off, so SetLedOn(false) must leave the paint count at 0, while the switch to on
// adds exactly one; a colour setter repaints even when given its current value.
TEST(AdvLed, SettingTheCurrentStateDoesNotRepaint) {
    QWidget window;
    TAMAdvLed lamp(&window);
    PaintCounter counted(&lamp);
    // Showing the lamp inside a parent window gives real paint events; ShowAndSettle resets the
    // count after the first paints.
    ASSERT_TRUE(counted.ShowAndSettle());
    lamp.SetLedOn(false);
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 0);
    lamp.SetLedOn(true);
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 1);
    lamp.SetColorOn(lamp.ColorOn());  // colours repaint even when unchanged
    PaintCounter::Settle();
    EXPECT_EQ(counted.paints, 2);
}

// Ctl3D and BorderStyle are tied. Turning Ctl3D off forces the default border and the FLAT name,
// while choosing any border turns Ctl3D back on.
TEST(AdvLed, BorderStyleAndCtl3DKeepAFlatLampWithoutEdge) {
    TAMAdvLed lamp;
    lamp.SetCtl3D(false);
    EXPECT_EQ(lamp.BorderStyle(), TBorder::brDefault);
    EXPECT_EQ(lamp.PictureName(), "AMRNDLEDFLAT");

    lamp.SetBorderStyle(TBorder::brLowered);
    EXPECT_TRUE(lamp.Ctl3D());
    EXPECT_EQ(lamp.PictureName(), "AMRNDLED3DDWN");

    lamp.SetBorderStyle(TBorder::brDefault);
    EXPECT_TRUE(lamp.Ctl3D());
    EXPECT_EQ(lamp.PictureName(), "AMRNDLED");

    lamp.SetLedType(TLedType::ltTriangleLeft);
    EXPECT_EQ(lamp.PictureName(), "AMTRILEDLEFT");
    // 99 lies outside the enum's values, and the name falls back to the round lamp's base name.
    lamp.SetLedType(static_cast<TLedType>(99));
    EXPECT_EQ(lamp.PictureName(), "AMRNDLED");
}

// Every type is combined with the four border variants, and each name must be the type's base name
// plus the variant's suffix. The set of names must reach 64, so no two combinations share a name.
TEST(LedPicture, AllSixtyFourPicturesUseOnlyTheRoleColours) {
    const std::set<QRgb> roles = {kLedBodyRole.rgb(), kLedOutsideRole.rgb(), kLedShadeRole.rgb(),
                                  kLedLightRole.rgb()};
    struct Variant {
        TBorder border;
        bool ctl3D;
        const char* suffix;
    };
    // The three 3D border styles plus the flat case; a flat lamp takes the default border, as the
    // Ctl3D test shows.
    const Variant variants[] = {{TBorder::brDefault, true, ""},
                                {TBorder::brRaised, true, "3DUP"},
                                {TBorder::brLowered, true, "3DDWN"},
                                {TBorder::brDefault, false, "FLAT"}};
    std::set<QString> names;
    for (int t = 0; t < movrant::kLedTypeCount; ++t) {
        const auto type = static_cast<TLedType>(t);
        for (const Variant& v : variants) {
            const QString name = movrant::LedPictureName(type, v.border, v.ctl3D);
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(name, movrant::LedBaseName(type) + v.suffix);
            names.insert(name);

            const QImage picture = movrant::LedPicture(name);
            ASSERT_EQ(picture.size(), QSize(13, 13));
            const std::set<QRgb> colours = ColoursOf(picture);
            // Any colour outside the four roles fails the check and is printed in hex.
            for (QRgb c : colours) EXPECT_TRUE(roles.count(c)) << std::hex << c;
            EXPECT_TRUE(Has(colours, kLedBodyRole));
            EXPECT_TRUE(Has(colours, kLedShadeRole));  // the body's checkerboard
            // The square lamp is the one type without outside-role pixels; every other shape has
            // some.
            EXPECT_EQ(Has(colours, kLedOutsideRole), type != TLedType::ltSquare);
            // Flat pictures have neither edge nor highlight.
            EXPECT_EQ(Has(colours, kLedLightRole), v.ctl3D);
        }
    }
    EXPECT_EQ(names.size(), 64u);
    // Unknown names, including a full name with a second suffix added, give a null image rather
    // than a fallback picture.
    EXPECT_TRUE(movrant::LedPicture("AMRNDLED3DUPFLAT").isNull());
    EXPECT_TRUE(movrant::LedPicture("NOSUCHLED").isNull());
}

// On row 6, the middle of 13 rows, a raised square lamp has its light edge at column 0 and its
// shade at column 12; the lowered lamp swaps the two.
TEST(LedPicture, RaisedIsLitAtTheUpperLeftAndLoweredAtTheLowerRight) {
    const QImage raised = movrant::LedPicture("AMSQRLED3DUP");
    const QImage lowered = movrant::LedPicture("AMSQRLED3DDWN");
    EXPECT_EQ(raised.pixelColor(0, 6), kLedLightRole);
    EXPECT_EQ(raised.pixelColor(12, 6), kLedShadeRole);
    EXPECT_EQ(lowered.pixelColor(0, 6), kLedShadeRole);
    EXPECT_EQ(lowered.pixelColor(12, 6), kLedLightRole);
}

// The expected images come from the lamp's own picture. Body pixels take ColorOff or ColorOn,
// outside pixels take the frame's background (10, 20, 30), and every other pixel keeps its role
// colour.
TEST(AdvLed, PaintsTheBodyInItsStateColourAndTheOutsideInTheParentColour) {
    QFrame panel;
    QPalette grey = panel.palette();
    grey.setColor(panel.backgroundRole(), QColor(10, 20, 30));
    panel.setPalette(grey);
    TAMAdvLed lamp(&panel);
    lamp.SetColorOff(Qt::black);
    lamp.SetColorOn(Qt::yellow);

    // The picture name carries no on/off state, so this one picture serves both renders.
    const QImage picture = movrant::LedPicture(lamp.PictureName());
    const QImage off = lamp.Render();
    lamp.SetLedOn(true);
    const QImage on = lamp.Render();
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const QColor role = picture.pixelColor(x, y);
            if (role == kLedBodyRole) {
                EXPECT_EQ(off.pixelColor(x, y), QColor(Qt::black));
                EXPECT_EQ(on.pixelColor(x, y), QColor(Qt::yellow));
            } else if (role == kLedOutsideRole) {
                // Outside pixels are checked in the on image only; body pixels are checked in
                // both.
                EXPECT_EQ(on.pixelColor(x, y), QColor(10, 20, 30));
            } else {
                EXPECT_EQ(on.pixelColor(x, y), role);
            }
        }
}

// The lamp must follow its parent's background without an explicit call. A palette change on the
// parent repaints it, even after the lamp has a palette of its own, and reparenting moves Render
// to the new parent's colour. Pixel (0,0) is checked as an outside pixel.
TEST(AdvLed, TakesANewPanelColourAtOnce) {
    QFrame other;  // outlives the lamp, which ends up as its child
    QFrame panel;
    TAMAdvLed lamp(&panel);
    PaintCounter counted(&lamp);
    ASSERT_TRUE(counted.ShowAndSettle());

    QPalette red = panel.palette();
    red.setColor(panel.backgroundRole(), Qt::red);
    panel.setPalette(red);
    PaintCounter::Settle();
    EXPECT_GE(counted.paints, 1);
    EXPECT_EQ(lamp.Render().pixelColor(0, 0), QColor(Qt::red));

    // Also when the lamp has a palette of its own that hides the parent's.
    QPalette own = lamp.palette();
    // The lamp's own Window colour would ordinarily hide the parent's background; the checks below
    // require the parent's colour to win.
    own.setColor(QPalette::Window, Qt::green);
    lamp.setPalette(own);
    PaintCounter::Settle();
    // The count is reset only after the lamp's own palette change has settled, so only the
    // parent's change is measured.
    counted.paints = 0;
    red.setColor(panel.backgroundRole(), Qt::blue);
    panel.setPalette(red);
    PaintCounter::Settle();
    EXPECT_GE(counted.paints, 1);
    EXPECT_EQ(lamp.Render().pixelColor(0, 0), QColor(Qt::blue));

    QPalette magenta = other.palette();
    magenta.setColor(other.backgroundRole(), Qt::magenta);
    other.setPalette(magenta);
    // There is no Settle here, because Render is called directly and must already use the new
    // parent's colour.
    lamp.setParent(&other);
    EXPECT_EQ(lamp.Render().pixelColor(0, 0), QColor(Qt::magenta));
}

}  // namespace
