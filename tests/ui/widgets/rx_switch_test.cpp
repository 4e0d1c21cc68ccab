/*
 * Tests for TRxSwitch, a two-state switch drawn from an on picture and an off picture. Setting the
 * state in code, a mouse click, the space key and an Alt mnemonic from its caption each toggle it,
 * and every change raises OnOn or OnOff.
 */
#include "ui/widgets/rx_switch.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/switch_pictures.h"

namespace {

// Records both signals of one switch, so a test can check which one fired and how often.
struct Spies {
    explicit Spies(TRxSwitch& sw) : on(&sw, &TRxSwitch::OnOn), off(&sw, &TRxSwitch::OnOff) {}
    QSignalSpy on;
    QSignalSpy off;
};

TEST(RxSwitch, SettingTheStateRaisesTheSameEventsAsAToggle) {
    TRxSwitch sw;
    Spies spies(sw);
    EXPECT_FALSE(sw.StateOn());

    // Only a real change emits, so repeated equal states leave both counts as they were.
    sw.SetStateOn(false);  // no change: nothing
    EXPECT_EQ(spies.on.count() + spies.off.count(), 0);
    sw.SetStateOn(true);
    EXPECT_TRUE(sw.StateOn());
    EXPECT_EQ(spies.on.count(), 1);
    EXPECT_EQ(spies.off.count(), 0);
    sw.SetStateOn(true);
    EXPECT_EQ(spies.on.count(), 1);
    sw.SetStateOn(false);
    EXPECT_EQ(spies.off.count(), 1);
}

TEST(RxSwitch, ClickAndSpaceToggle) {
    QWidget window;
    TRxSwitch sw(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Spies spies(sw);

    // The point (12, 30) lies inside the 18 by 45 switch.
    QTest::mouseClick(&sw, Qt::LeftButton, {}, QPoint(12, 30));
    EXPECT_TRUE(sw.StateOn());
    EXPECT_EQ(spies.on.count(), 1);
    sw.setFocus();
    QTest::keyClick(&sw, Qt::Key_Space);
    EXPECT_FALSE(sw.StateOn());
    EXPECT_EQ(spies.off.count(), 1);
}

TEST(RxSwitch, CaptionMnemonicTogglesItsOwnSwitch) {
    QWidget window;
    TRxSwitch three(&window);
    TRxSwitch five(&window);
    // The two switches carry different mnemonics, and Alt+3 must reach only the one captioned &3.
    three.SetCaption("&3");
    five.SetCaption("&5");
    five.move(30, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Spies spies(three);

    QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(three.StateOn());
    EXPECT_FALSE(five.StateOn());
    EXPECT_EQ(spies.on.count(), 1);

    // A new caption moves the mnemonic with it.
    three.SetCaption("&7");
    // After the caption changes to &7, Alt+3 no longer toggles the switch, so it stays on until
    // Alt+7 turns it off.
    QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(three.StateOn());
    QTest::keyClick(&window, Qt::Key_7, Qt::AltModifier);
    EXPECT_FALSE(three.StateOn());
    EXPECT_EQ(spies.off.count(), 1);
}

TEST(RxSwitch, OnAndOffPicturesDiffer) {
    const QImage on = movrant::SwitchPicture(true);
    const QImage off = movrant::SwitchPicture(false);
    // Both pictures have kSwitchPictureSize, and the widget itself is 18 by 45.
    EXPECT_EQ(on.size(), movrant::kSwitchPictureSize);
    EXPECT_EQ(off.size(), movrant::kSwitchPictureSize);
    EXPECT_NE(on, off);
    TRxSwitch sw;
    EXPECT_EQ(sw.size(), QSize(18, 45));
}

}  // namespace
