// The recorders' start switches under the keyboard: "Start" is at the top,
// so the keys that point up move towards it and those that point down
// towards "Stop"; and a switch that has the keyboard shows it by a frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>

#include "ui/recorders/bit_page.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_page.h"

namespace {

constexpr int kStart = 0;  // the top position
constexpr int kStop = 1;   // the bottom position

struct SwitchOfPage {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> makePage;
    std::function<QSlider*(QWidget*)> startSwitch;
};

void PrintTo(const SwitchOfPage& s, std::ostream* out) { *out << s.name; }

template <typename Page>
SwitchOfPage Of(const char* name, QSlider* Page::*member) {
    return {name, [] { return std::make_unique<Page>(); },
            [member](QWidget* page) { return static_cast<Page*>(page)->*member; }};
}

const SwitchOfPage kSwitches[] = {
    Of<YtPage>("ytstart", &YtPage::ytstart),
    Of<XyPage>("xystart", &XyPage::xystart),
    Of<BitPage>("ddstart", &BitPage::ddstart),
};

struct KeyCase {
    Qt::Key key;
    int from;
    int to;
};

const KeyCase kKeys[] = {
    {Qt::Key_Up, kStop, kStart},       {Qt::Key_Down, kStart, kStop},
    {Qt::Key_PageUp, kStop, kStart},   {Qt::Key_PageDown, kStart, kStop},
    {Qt::Key_Home, kStop, kStart},     {Qt::Key_End, kStart, kStop},
    // At the end it points to, a key leaves the switch where it is.
    {Qt::Key_Up, kStart, kStart},      {Qt::Key_Down, kStop, kStop},
    {Qt::Key_PageUp, kStart, kStart},  {Qt::Key_PageDown, kStop, kStop},
};

class StartSwitch : public ::testing::TestWithParam<SwitchOfPage> {
protected:
    void SetUp() override {
        page = GetParam().makePage();
        page->resize(438, 300);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        startSwitch = GetParam().startSwitch(page.get());
        ASSERT_EQ(startSwitch->objectName(), GetParam().name);
    }

    std::unique_ptr<QWidget> page;
    QSlider* startSwitch = nullptr;
};

TEST_P(StartSwitch, KeysAndTheWheelPointingUpMoveTowardsStartAndDownTowardsStop) {
    startSwitch->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(startSwitch->hasFocus());
    for (const KeyCase& c : kKeys) {
        startSwitch->setValue(c.from);
        QTest::keyClick(startSwitch, c.key);
        EXPECT_EQ(startSwitch->value(), c.to) << QTest::toString(c.key) << " from " << c.from;
    }
    // The wheel turned away from the user (up) and towards the user (down).
    for (const auto& [notches, from, to] : {std::tuple{1, kStop, kStart}, std::tuple{-1, kStart, kStop}}) {
        startSwitch->setValue(from);
        const QPointF middle = QRectF(startSwitch->rect()).center();
        QWheelEvent wheel(middle, startSwitch->mapToGlobal(middle), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(startSwitch, &wheel);
        EXPECT_EQ(startSwitch->value(), to) << "wheel " << notches << " from " << from;
    }
}

TEST_P(StartSwitch, TheSwitchWithTheKeyboardShowsAFrame) {
    page->setFocus();
    QApplication::processEvents();
    const QImage unfocused = startSwitch->grab().toImage();
    startSwitch->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(startSwitch->hasFocus());
    QApplication::processEvents();
    const QImage focused = startSwitch->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());

    // Where the two pictures differ must run round a rectangle: each side of
    // the differences' bounding box is mostly changed pixels.
    QRect box;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(box.isEmpty()) << "the focused switch looks like the unfocused one";
    const auto changedShare = [&](QPoint from, QPoint step, int length) {
        int changed = 0;
        for (int i = 0; i < length; ++i) {
            const QPoint p = from + i * step;
            changed += focused.pixel(p) != unfocused.pixel(p);
        }
        return static_cast<double>(changed) / length;
    };
    EXPECT_GE(changedShare(box.topLeft(), {1, 0}, box.width()), 0.6) << "top side";
    EXPECT_GE(changedShare(box.bottomLeft(), {1, 0}, box.width()), 0.6) << "bottom side";
    EXPECT_GE(changedShare(box.topLeft(), {0, 1}, box.height()), 0.6) << "left side";
    EXPECT_GE(changedShare(box.topRight(), {0, 1}, box.height()), 0.6) << "right side";
    // Round the whole switch, not a mark on its handle.
    EXPECT_GE(box.height(), startSwitch->height() * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(RecorderPages, StartSwitch, ::testing::ValuesIn(kSwitches),
                         [](const ::testing::TestParamInfo<SwitchOfPage>& param) { return std::string(param.param.name); });

}  // namespace
