// The window's hardware selection: the board table applied to real meters and
// to the recorders' board set-up after a search (a stand-in search sets the
// outcome), the status texts, "Hardware ignorieren", and the status bar's USB
// pop-up against the USB stand-ins. The message boxes are shown offscreen and
// answered.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../boards/board_test_support.h"
#include "../boards/hygro_emulator.h"
#include "boardsim/usb_device_emulator.h"
#include "hardware/usb/usb_boards.h"
#include "ui/app/hardware_selection.h"
#include "ui/app/qt_hardware_ui.h"
#include "ui/definitions/def_anal.h"
#include "ui/recorders/board_set_up.h"

namespace {

namespace hw = movrant::hw;

// Fixture that wires a HardwareSelection to four meters, the recorders' board set-up and callbacks
// that log status texts and switch writes, so each test reads what the selection did from
// statuses, events and applied.
class Selection : public movrant::test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        for (auto& meter : meterStore) {
            meter = std::make_unique<TDefAnal>();
            // With 99 as the max as well, a meter the selection skipped keeps values that no
            // expected row has.
            meter->SetScale(QStringLiteral("0;7;14"));  // not any row of the table
            meter->SetMax(99);
        }
        for (int i = 0; i < 4; ++i) meters[i] = meterStore[i].get();
        // Stores the address of each range announced, so tests can check both that a row was
        // applied and which object was passed.
        QObject::connect(&recorders, &movrant::ui::BoardSetUp::Applied,
                         [this](const hw::BoardRange& range) { applied.push_back(&range); });
        selection = std::make_unique<HardwareSelection>(
            meters, recorders, [this](const QString& text) { statuses << text; },
            [this] { events << QStringLiteral("RxSwitch1Off"); }, &window);
    }
    void TearDown() override {
        // The selection goes first, while the hardware state set up by the base class still
        // exists.
        selection.reset();
        HardwareTest::TearDown();
    }

    // A search that finds `kind` on COM `port`.
    void Finds(hw::DeviceKind kind, int port = 2) {
        selection->SetSearch([this, kind, port] {
            events << QStringLiteral("search");
            hw::Hw().DeviceKind = kind;
            // The search leaves its outcome in the shared hardware state; the simulation gets port
            // 0, every board the given port.
            hw::Hw().ComPortNumber = kind == hw::kSimulation ? 0 : port;
            return kind;
        });
    }

    void ExpectRow(const char* scaleAB, int maxAB, const char* scaleCD, double chart, double cpv) {
        // Meters 0 and 1 are inputs A and B, whose scale and maximum may differ from C and D; C
        // and D always expect a maximum of 255.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(meters[i]->Scale(), QString::fromUtf8(i < 2 ? scaleAB : scaleCD)) << i;
            EXPECT_EQ(meters[i]->Max(), i < 2 ? maxAB : 255) << i;
        }
        // The recorders' charts answer the row themselves.
        EXPECT_EQ(recorders.Range().chartMax, chart);
        EXPECT_EQ(recorders.Range().countsPerVolt, cpv);
        // ASSERT stops the test before back() is read on an empty vector.
        ASSERT_FALSE(applied.empty());
        EXPECT_EQ(applied.back(), &recorders.Range()) << "the recorders heard of the row in force";
    }

    QWidget window;
    std::array<std::unique_ptr<TDefAnal>, 4> meterStore;
    std::array<TDefAnal*, 4> meters{};
    movrant::ui::BoardSetUp recorders;
    std::vector<const hw::BoardRange*> applied;
    QStringList statuses;
    QStringList events;
    std::unique_ptr<HardwareSelection> selection;
};

constexpr const char* kFirst = "0;1;2;3;4;5";

TEST_F(Selection, EachBoardsRowAndStatusText) {
    const struct {
        hw::DeviceKind kind;
        const char* status;
        const char* scaleAB;
        int maxAB;
        const char* scaleCD;
        double chart;
        double cpv;
    } rows[] = {
        {hw::kCompuLab, "Hardware: CompuLab an Com 2.", kFirst, 255, kFirst, 5, 51.0},
        {hw::kSios, "Hardware: SIOS an Com 2.", kFirst, 255, kFirst, 5, 51.0},
        {hw::kDl410, "Hardware: Zelle/DL410 an Com 2.", "0;0,5;1;1,5;2;2,5", 255, "0;0,5;1;1,5;2;2,5", 2.5, 102.0},
        {hw::kRsBox, "Hardware: RSBOX an Com 2.", kFirst, 255, kFirst, 5, 51.0},
        {hw::kCamface, "Hardware: Camface an Com 2.", kFirst, 255, kFirst, 5, 51.0},
        {hw::kCompuLabUsb, "Hardware: CompuLab USB#7", kFirst, 255, kFirst, 5, 51.0},
        {hw::kCControl, "Hardware: C-Control an Com2.", kFirst, 255, kFirst, 5, 51.0},
        {hw::kHygroCard, "Hardware: Hygro-Karte USB.", kFirst, 255, kFirst, 5, 51.0},
        {hw::kMbad210, "Hardware: MBAD210 an Com 2.", "0;2;4;6;8;10", 1024, kFirst, 10, 102.3},
        {hw::kSimulation, "Hardware: Keine, Simulation", kFirst, 255, kFirst, 5, 51.0},
    };
    // Fixes the USB device number so the USB board's status ends in #7.
    hw::PutUsbDeviceNumber(7);
    // All rows run in one fixture, so each search replaces the previous board's row, and a row
    // that failed to be applied would leave the one before.
    for (const auto& row : rows) {
        Finds(row.kind);
        selection->SearchAndApplyHardware();
        ASSERT_FALSE(statuses.isEmpty());
        EXPECT_EQ(statuses.last(), QString::fromUtf8(row.status));
        ExpectRow(row.scaleAB, row.maxAB, row.scaleCD, row.chart, row.cpv);
    }
}

TEST_F(Selection, ASearchThatFindsNothingReturnsToTheFirstRow) {
    // kDl410's row is applied first, so the standard row afterwards must be an actual change back.
    Finds(hw::kDl410);
    selection->SearchAndApplyHardware();
    Finds(hw::kSimulation);
    selection->SearchAndApplyHardware();
    ExpectRow(kFirst, 255, kFirst, 5, 51.0);
}

TEST_F(Selection, HardFindSaysItSearchesThenWritesTheSwitchesToTheNewBoard) {
    Finds(hw::kSios, 3);
    selection->HardFindClick();
    // The searching text is posted before the search runs, and the switch write follows the
    // search, as the event order shows.
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Hardware wird gesucht. Das kann mehrere Minuten dauern ..."),
                                     QStringLiteral("Hardware: SIOS an Com 3.")}));
    EXPECT_EQ(events, (QStringList{QStringLiteral("search"), QStringLiteral("RxSwitch1Off")}));
}

TEST_F(Selection, AClickDuringTheSearchStartsNoSecondOne) {
    int searches = 0;
    // The search clicks again from inside itself; a count of 1 shows the second click is turned
    // away while the first runs.
    selection->SetSearch([&] {
        ++searches;
        selection->HardFindClick();  // from inside a box of the running search
        return hw::kSimulation;
    });
    selection->HardFindClick();
    EXPECT_EQ(searches, 1);
}

TEST_F(Selection, IgnoringTheHardwareKeepsTheBoardsRows) {
    Finds(hw::kDl410);
    selection->SearchAndApplyHardware();
    // Ignoring switches the device kind and the status to the simulation, but the meters and
    // charts keep the row of the board found before.
    selection->NoHardClick();
    EXPECT_EQ(statuses.last(), QStringLiteral("Hardware: Keine, Simulation"));
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    ExpectRow("0;0,5;1;1,5;2;2,5", 255, "0;0,5;1;1,5;2;2,5", 2.5, 102.0);
}

TEST_F(Selection, ThePopUpListsTheUsbDevicesAndTakesTheOneChosen) {
    // Two USB boards at numbers 0 and 2 in the test's USB folder; there is none at 1, so the list
    // must skip the gap.
    movrant::boardsim::CompuLabUsbEmulator zero(UsbFolder(), 0);
    movrant::boardsim::CompuLabUsbEmulator two(UsbFolder(), 2);
    QMenu menu;
    menu.addAction(QStringLiteral("left over"));
    // Filling the menu drops the entry added beforehand, leaving exactly the two devices.
    selection->PopupMenu3Popup(&menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("CompuLAB #0"));
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("CompuLAB #2"));
    menu.resize(menu.sizeHint());
    // Saves a picture of the menu for looking at; nothing checks the file.
    menu.grab().save(QStringLiteral("/tmp/movrant_popup_menu3.png"));

    menu.actions()[1]->trigger();
    EXPECT_EQ(statuses.last(), QStringLiteral(" CompuLAB-USB#2 gew\u00e4hlt."));
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kCompuLabUsb);
    EXPECT_EQ(hw::UsbDeviceNumberText(), "2");
    EXPECT_TRUE(applied.empty()) << "a pop-up choice leaves the board set-up as it is";
    // Counts per volt stay at the standard 51 because the pop-up does not apply the chosen board's
    // row.
    EXPECT_EQ(recorders.Range().countsPerVolt, 51.0);
}

TEST_F(Selection, AnEmptyPopUpAndAnUnpluggedChoice) {
    QMenu menu;
    selection->PopupMenu3Popup(&menu);
    EXPECT_TRUE(menu.actions().isEmpty());
    selection->MyPopupHandler(4);  // device 4 gone, no humidity card either
    // The leading space is part of the status text.
    EXPECT_EQ(statuses.last(), QStringLiteral(" Keine Hygro-Karte USB: Simulation"));
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
}

TEST_F(Selection, TheHumidityCardInThePopUp) {
    movrant::test::HygroEmulator card;
    // Makes the hardware layer load the emulator's library as the vendor library; with it present,
    // the menu offers the card and nothing else.
    UseVendorLibrary(card.Path());
    QMenu menu;
    selection->PopupMenu3Popup(&menu);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Hygro-Karte USB"));
    menu.actions()[0]->trigger();
    EXPECT_EQ(statuses.last(), QStringLiteral(" Hygro-Karte USB gew\u00e4hlt."));
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kHygroCard);
    selection->MyPopupHandler(0);  // a CompuLAB entry whose device is gone: the card instead
    EXPECT_EQ(statuses.last(), QStringLiteral(" Hygro-Karte USB gew\u00e4hlt."));
}

// The window's boxes, shown offscreen, pictured and answered.
class WindowBoxes : public ::testing::Test {
protected:
    // Runs `open` and, once its modal box is up, saves its picture and presses `button`.
    void Answer(const std::function<void()>& open, QMessageBox::StandardButton button, const QString& png) {
        // A zero-delay timer fires only once open() has entered the modal box's own event loop, so
        // the box is up when the lambda looks for it; the reference captures stay valid because
        // open() returns only after the click.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            // The picture is saved under png for looking at; the test checks only the title and
            // the text.
            box->grab().save(png);
            box->button(button)->click();
        });
        open();
    }
    QWidget parent;
    QString title;
    QString text;
};

TEST_F(WindowBoxes, TheConfirmationAndTheTestNowBox) {
    QtHardwareUi ui(&parent);
    bool taken = false;
    // The literal is split because \xDC followed by b would read as one longer hex escape; the
    // single byte 0xDC shows up in the box as U+00DC.
    Answer([&] { taken = ui.confirm("SIOS an COM3", "\xDC" "bernehmen?"); }, QMessageBox::No,
           QStringLiteral("/tmp/movrant_confirm_box.png"));
    EXPECT_FALSE(taken);
    EXPECT_EQ(title, QStringLiteral("SIOS an COM3"));
    EXPECT_EQ(text, QStringLiteral("\u00dcbernehmen?"));
    Answer([&] { taken = ui.confirm("Hygro-Karte-USB", "\xDC" "bernehmen?"); }, QMessageBox::Yes,
           QStringLiteral("/tmp/movrant_confirm_box_yes.png"));
    EXPECT_TRUE(taken);
    Answer([&] { ui.inform("Teste jetzt: COM3:9600,N,8,1"); }, QMessageBox::Ok,
           QStringLiteral("/tmp/movrant_test_now_box.png"));
    EXPECT_EQ(text, QStringLiteral("Teste jetzt: COM3:9600,N,8,1"));
    EXPECT_FALSE(ui.ctrlDown());  // nobody at this keyboard
}

}  // namespace
