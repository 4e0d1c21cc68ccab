// The window's frame at the sizes a classroom uses it: never smaller than
// designed, all six tabs in reach, an I/O page that grows with the window and
// is exactly as designed at the designed size, and pop-ups that only open
// with something in them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

#include "hardware/core/hardware_state.h"
#include "ui/app/application_setup.h"
#include "ui/app/io_page.h"
#include "ui/app/io_page_scale.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/definitions/definition_commands.h"
#include "ui/popup_menu.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace {

class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's own font and German texts, as the user meets the window.
        static const bool setUp = [] {
            movrant::ui::SetUpApplication(*qApp);
            return true;
        }();
        (void)setUp;
        movrant::hw::ResetHardwareState();
        // No USB device of either kind on this machine, whatever is plugged in.
        ASSERT_TRUE(usbDir.isValid());
        setenv("MOVRANT_USB_DIR", usbDir.path().toLocal8Bit().constData(), 1);
        setenv("MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so", 1);
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        unsetenv("MOVRANT_USB_DIR");
        unsetenv("MOVRANT_USB8IOADD");
        movrant::hw::ResetHardwareState();
    }

    void ResizeTo(QSize size) {
        form->resize(size);
        QTest::qWait(50);  // layouts settle in posted events
    }
    IoPage& io() { return *form->TabSheet2; }

    QTemporaryDir usbDir;
    std::unique_ptr<TForm1> form;
};

TEST_F(WindowLayout, NeverSmallerThanDesignedAndAllSixTabsInReach) {
    // The designed size, or wider where the tab row needs more.
    const QSize designed = TForm1::kDesignedClientSize;
    EXPECT_EQ(form->size(), form->minimumSize());
    EXPECT_GE(form->minimumWidth(), designed.width());
    EXPECT_EQ(form->minimumHeight(), designed.height());

    ResizeTo(QSize(400, 430));  // where the "Programm" tab used to fall off
    EXPECT_EQ(form->size(), form->minimumSize());

    const QTabBar* bar = form->PageControl1->tabBar();
    ASSERT_EQ(bar->count(), 6);
    const QRect shown = QRect(bar->mapTo(form.get(), QPoint(0, 0)), bar->size()).intersected(form->rect());
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab(bar->mapTo(form.get(), bar->tabRect(i).topLeft()), bar->tabRect(i).size());
        EXPECT_TRUE(shown.contains(tab)) << bar->tabText(i).toStdString();
    }

    // Nothing on the I/O page lies over anything else at that size.
    QList<QWidget*> controls;
    for (TAMAdvLed* lamp : io().Lamps) controls << lamp;
    for (TRxSwitch* sw : io().Switches) controls << sw;
    for (TDefAnal* meter : io().Anal) controls << meter;
    controls << io().Counterin->parentWidget() << io().Counterout->parentWidget() << io().NoHard << io().HardFind;
    for (int a = 0; a < controls.size(); ++a) {
        const QRect ra(controls[a]->mapTo(&io(), QPoint(0, 0)), controls[a]->size());
        EXPECT_TRUE(io().rect().contains(ra)) << controls[a]->objectName().toStdString();
        for (int b = a + 1; b < controls.size(); ++b) {
            const QRect rb(controls[b]->mapTo(&io(), QPoint(0, 0)), controls[b]->size());
            EXPECT_FALSE(ra.intersects(rb))
                << controls[a]->objectName().toStdString() << " over " << controls[b]->objectName().toStdString();
        }
    }
}

TEST_F(WindowLayout, IoPageGrowsWithTheWindowAndIsAsDesignedAtTheDesignedSize) {
    form->Timer1->stop();  // still pictures to compare
    const QSize designed = TForm1::kDesignedClientSize;
    EXPECT_EQ(io().Scale(), 1.0);
    EXPECT_EQ(io().Anal[0]->size(), QSize(197, 129));
    // A fresh layout: the first one the page gets at start-up may still carry
    // sizes from before the window was polished.
    io().layout()->invalidate();
    QTest::qWait(50);
    const QImage asDesigned = io().grab().toImage();

    ResizeTo(designed * 2);
    EXPECT_GE(io().Scale(), 1.8);
    for (TDefAnal* meter : io().Anal) {
        EXPECT_GE(meter->width(), 1.8 * 197) << meter->objectName().toStdString();
        EXPECT_NEAR(double(meter->height()) / meter->width(), 129.0 / 197, 0.01);  // proportions kept
        EXPECT_TRUE(io().rect().contains(QRect(meter->mapTo(&io(), QPoint(0, 0)), meter->size())));
    }
    EXPECT_GE(io().Lamps[0]->width(), 1.8 * 13);
    EXPECT_GE(io().Switches[0]->height(), 1.8 * 45);
    EXPECT_GE(io().Counterin->width(), 1.8 * 54);
    EXPECT_GE(io().HardFind->width(), 1.8 * 205);
    EXPECT_GT(io().HardFind->font().pointSizeF(), 1.8 * io().font().pointSizeF() - 0.01);
    // In the middle of the page, not in its top-left corner.
    const QRect a = QRect(io().Anal[0]->mapTo(&io(), QPoint(0, 0)), io().Anal[0]->size());
    const QRect b = QRect(io().Anal[1]->mapTo(&io(), QPoint(0, 0)), io().Anal[1]->size());
    EXPECT_NEAR(a.left(), io().width() - b.right(), 0.1 * io().width());

    ResizeTo(designed);
    EXPECT_EQ(io().Scale(), 1.0);
    const QImage back = io().grab().toImage();
    EXPECT_EQ(back, asDesigned);
}

// Runs `answer` on the next modal window from inside its event loop, and
// closes any modal window after that one (a file dialog's "not found" box),
// counting them, so a failing check cannot leave the test waiting.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || answered_) return;
            answered_ = modal;
            answer_(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
        });
        // A timer of its own: the answer may still be running in a nested loop.
        QObject::connect(&sweep_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !answered_ || modal == answered_) return;
            ++unexpected_;
            modal->close();
        });
        poll_.start(20);
        sweep_.start(20);
    }
    int Unexpected() const { return unexpected_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer poll_;
    QTimer sweep_;
    QPointer<QWidget> answered_;
    int unexpected_ = 0;
};

// The definition dialog opens with the last file's name pre-filled and
// selected, where the keyboard types: a path typed next replaces the name
// instead of running on after it.
TEST_F(WindowLayout, DefinitionDialogOpensWithTheLastNameSelected) {
    const QDir examples(QStringLiteral(MOVRANT_SOURCE_DIR "/examples"));
    {
        NextModal choose([&](QWidget* modal) {
            qobject_cast<QFileDialog*>(modal)->setDirectory(examples);
            QTest::keyClicks(modal->findChild<QLineEdit*>("fileNameEdit"), "Luftfeuchte.def");
            static_cast<QDialog*>(modal)->accept();
        });
        ASSERT_TRUE(form->Definitions->LoadDefinition(0));
    }
    QString prefilled, selected;
    bool focused = false;
    QString afterTyping;
    NextModal type([&](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::qWait(100);
        // What the dialog does when it has read its folder in the background:
        // it sets the name again, which drops the selection.
        name->setText(name->text());
        QTest::qWait(50);
        prefilled = name->text();
        selected = name->selectedText();
        focused = QApplication::focusWidget() == name;
        QTest::keyClicks(name, "NTC-Temperatur.def");
        afterTyping = name->text();
        static_cast<QDialog*>(modal)->accept();
    });
    EXPECT_TRUE(form->Definitions->LoadDefinition(1));
    EXPECT_EQ(type.Unexpected(), 0);
    EXPECT_EQ(prefilled, "Luftfeuchte.def");
    EXPECT_EQ(selected, prefilled);
    EXPECT_TRUE(focused);
    EXPECT_EQ(afterTyping, "NTC-Temperatur.def");
    EXPECT_EQ(form->InputDefinitions[1].FileName.View(), "NTC-Temperatur.def");
}

TEST(IoPageScale, StepsOfAnEighthAndNeverBelowDesigned) {
    const struct {
        int w, h;
        double scale;
    } cases[] = {
        {430, 400, 1.0},     // the designed page
        {300, 200, 1.0},     // smaller: as designed
        {480, 800, 1.0},     // 1.116 wide: not yet a step
        {484, 800, 1.125},   // 1.1256
        {860, 800, 2.0},     // twice as wide, more than twice as high
        {1700, 1030, 2.5},   // a maximised window: the height limits
        {0, 0, 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(movrant::IoPageScale(c.w, c.h, 430, 400), c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(movrant::IoPageScale(800, 800, 0, 0), 1.0);  // no design to scale
}

// The status bar's pop-up lists the USB devices present; with none it stays
// shut, so the next click reaches the tab it was meant for.
// Without a USB device the status bar's pop-up still has the connection
// check, so it opens with that one entry; once closed, it takes no click away
// from the window. (An empty pop-up never opens: see PopupMenus below.)
TEST_F(WindowLayout, StatusBarMenuWithoutUsbOffersTheCheckAndDoesNotSwallowTheNextClick) {
    QStatusBar* bar = form->statusBar();
    emit bar->customContextMenuRequested(QPoint(5, 5));
    QTest::qWait(20);
    ASSERT_TRUE(form->PopupMenu3->isVisible());
    QStringList entries;
    for (QAction* a : form->PopupMenu3->actions()) {
        if (!a->isSeparator()) entries << a->text();
    }
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Verbindung pr\u00fcfen \u2026"),
                                    QStringLiteral("Live-Ansicht f\u00fcr die Klasse \u2026")}));
    form->PopupMenu3->close();
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QTabBar* tabs = form->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
}

TEST(PopupMenus, OpenOnlyWithAnEntryAndAreBuiltOnce) {
    QWidget control;
    control.resize(100, 100);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    QMenu menu(&control);
    int builds = 0;
    bool withEntry = false;
    QObject::connect(&menu, &QMenu::aboutToShow, [&] {
        ++builds;
        menu.clear();
        if (withEntry) menu.addAction("Eintrag");
        else menu.addSeparator();  // a separator alone is no entry
    });
    movrant::ui::AttachPopupMenu(&control, &menu);

    emit control.customContextMenuRequested(QPoint(10, 10));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(builds, 1);

    withEntry = true;
    emit control.customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(menu.actions().size(), 1);
    menu.close();
}

}  // namespace
