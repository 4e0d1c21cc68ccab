// The window's live view over real HTTP, against an emulated CompuLAB: the
// dialog's switch opens and closes the port, a viewer gets the I/O page's
// readings (also while another page is shown) and the recordings made on
// the recorder pages, and the QR code drawn is libqrencode's code of the
// address shown. The real clock runs (the board's reads wait on it); the
// recorder ticks are driven by hand, so a sweep ends by its record count.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <qrencode.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/text_codec.h"
#include "hardware/operations.h"
#include "liveview/live_test_support.h"
#include "recorders/start_switch.h"
#include "recorders/yt_channel.h"
#include "support/window_with_compulab.h"
#include "ui/app/io_control.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/definitions/definition_commands.h"
#include "ui/liveview/live_view_dialog.h"
#include "ui/liveview/live_view_switch.h"
#include "ui/liveview/qr_code_view.h"
#include "ui/liveview/window_live_view.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

namespace hw = movrant::hw;
namespace rec = movrant::rec;
using movrant::test::Exchange;
using movrant::test::Get;
using movrant::ui::LiveViewDialog;

// Sends a GET for target to the live view on port and parses the body as a JSON object. A status
// other than 200 is reported as a failure, but the body is still parsed, so an invalid body shows
// up as an empty object in the caller's checks.
QJsonObject GetJson(quint16 port, const QByteArray& target) {
    const movrant::test::HttpReply reply = Exchange(port, Get(target));
    EXPECT_EQ(reply.status, 200) << target.toStdString();
    return QJsonDocument::fromJson(reply.body).object();
}

// Each record of the document as the numbers it holds.
std::vector<std::vector<int>> Records(const QJsonObject& recording) {
    std::vector<std::vector<int>> records;
    // Entries that are not numbers become 0 through toInt, and a missing records array yields no
    // records.
    for (const QJsonValue& record : recording[QStringLiteral("records")].toArray()) {
        std::vector<int> numbers;
        for (const QJsonValue& n : record.toArray()) numbers.push_back(n.toInt());
        records.push_back(numbers);
    }
    return records;
}

// Each test starts with the window joined to the emulated CompuLAB and the hardware found through
// the I/O page. The XY timer is stopped, so recorder steps happen only when a test calls them.
class WindowLiveView : public movrant::test::WindowWithCompuLab {
protected:
    void SetUp() override {
        // The port setting goes to a test folder, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        WindowWithCompuLab::SetUp();
        hw::InstallHardwareUi(&ui);
        form->xytimer->stop();  // its ticks are driven by hand
        // Clicking HardFind makes the window search for the board; the assertion stops the test if
        // the search did not settle on the CompuLAB.
        form->TabSheet2->HardFind->click();
        ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    }

    // The dialog as the user opens it: from the status bar's pop-up.
    LiveViewDialog* OpenDialog() {
        // Emitting aboutToShow lets the menu build its entries as it does when opened. If the live
        // view entry is still missing, nullptr is returned; otherwise the dialog is looked up by
        // its object name after the entry fires.
        QMenu* menu = form->PopupMenu3;
        emit menu->aboutToShow();
        auto* entry = menu->findChild<QAction*>("LiveViewEntry");
        if (!entry) return nullptr;
        entry->trigger();
        return form->findChild<LiveViewDialog*>("LiveViewDialog");
    }

    // Switched on at a free port; the port.
    quint16 SwitchOn(LiveViewDialog& dialog) {
        // Port 0 lets the system choose a free port, so the bound port is read back from the
        // switch rather than from the spin box. The dialog's problem text is printed if switching
        // on failed.
        dialog.Port->setValue(0);
        dialog.OnOff->click();
        EXPECT_TRUE(form->LiveView->Switch().IsOn()) << dialog.Problem->text().toStdString();
        return form->LiveView->Switch().Port();
    }

    // Sets the board's four analog pins and its digital input bits in one change, inside the
    // callback that ChangeIo hands the pins to.
    void SetPins(std::array<int, 4> analog, int inputs) {
        board->ChangeIo([&](movrant::boardsim::BoardIo& pins) {
            pins.analog = analog;
            pins.inputs = inputs;
        });
    }
};

TEST_F(WindowLiveView, OffAtStartAndTheEntrySitsInTheStatusBarPopUp) {
    EXPECT_FALSE(form->LiveView->Switch().IsOn());
    LiveViewDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Live-Ansicht f\u00fcr die Klasse"));
    EXPECT_FALSE(dialog->OnOff->isChecked());
    EXPECT_FALSE(dialog->Code->isVisible());
    // The menu is rebuilt on each aboutToShow; the live view entry is expected last, and it stays
    // unchecked while the switch is off.
    emit form->PopupMenu3->aboutToShow();
    EXPECT_EQ(form->PopupMenu3->actions().last()->text(), QStringLiteral("Live-Ansicht f\u00fcr die Klasse \u2026"));
    EXPECT_FALSE(form->PopupMenu3->actions().last()->isChecked());
}

TEST_F(WindowLiveView, ViewersGetTheIoStateAlsoWhileAnotherPageIsShownAndOffClosesThePort) {
    // Two definitions are loaded through the path provider: the divider's into slot 0 and the
    // humidity sensor's into slot 2. The labels and units expected below rely on these slots being
    // inputs A and C.
    form->Definitions->SetPathProvider(
        [] { return QStringLiteral(MOVRANT_SOURCE_DIR "/examples/Spannungsteiler-10V.def"); });
    ASSERT_TRUE(form->Definitions->LoadDefinition(0));
    form->Definitions->SetPathProvider([] { return QStringLiteral(MOVRANT_SOURCE_DIR "/examples/Luftfeuchte.def"); });
    ASSERT_TRUE(form->Definitions->LoadDefinition(2));
    // Raw counts 51, 102, 153 and 0 go on the analog pins and 5 on the digital inputs. Output 3 is
    // written through the hardware layer so the state can report it.
    SetPins({51, 102, 153, 0}, 5);
    hw::WriteOutputs(3);
    // The I/O page hidden: its poll has stopped.
    form->PageControl1->setCurrentIndex(TForm1::kProgramPageIndex);
    ASSERT_FALSE(form->Timer1->isActive());

    LiveViewDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const quint16 port = SwitchOn(*dialog);
    // A port of 0 here means the switch did not bind, and the HTTP requests below would have
    // nowhere to go.
    ASSERT_NE(port, 0);
    EXPECT_TRUE(form->Timer1->isActive()) << "the live view follows the readings on any page";

    QJsonObject state = GetJson(port, "/api/v1/state");
    // The device name must equal what the status bar shows, with surrounding spaces trimmed.
    EXPECT_EQ(state[QStringLiteral("device")].toString(), form->StatusText().trimmed());
    const QJsonArray analog = state[QStringLiteral("analog")].toArray();
    ASSERT_EQ(analog.size(), 4);
    // The CompuLAB has two inputs; C and D read what its layer gives them.
    const struct {
        const char* label;
        std::optional<int> raw;
        std::optional<double> value;
        const char* unit;
    } expected[] = {
        {"A", 51, 2.0, "V"},                     // the divider's table doubles the 1 V at the input
        {"B", 102, 2.0, "V"},                    // no definition: volts at 51 counts per volt
        {"C", std::nullopt, std::nullopt, "%"},  // the humidity sensor's unit
        {"D", std::nullopt, std::nullopt, "V"},
    };
    // Each input's raw count must match the I/O page's meter. Where the table gives them, it is
    // also checked against a fixed count and a value within 0.005; for B, 102 counts divided by 51
    // counts per volt gives 2.0 V. For C and D only the label and unit are fixed.
    for (int i = 0; i < 4; ++i) {
        const QJsonObject input = analog[i].toObject();
        const auto& want = expected[i];
        EXPECT_EQ(input[QStringLiteral("label")].toString(), QLatin1String(want.label));
        // What the page's meter shows.
        EXPECT_EQ(input[QStringLiteral("raw")].toInt(), form->TabSheet2->Anal[static_cast<std::size_t>(i)]->Value())
            << want.label;
        if (want.raw) {
            EXPECT_EQ(input[QStringLiteral("raw")].toInt(), *want.raw) << want.label;
        }
        if (want.value) {
            EXPECT_NEAR(input[QStringLiteral("value")].toDouble(), *want.value, 0.005) << want.label;
        }
        EXPECT_EQ(input[QStringLiteral("unit")].toString(), QLatin1String(want.unit)) << want.label;
    }
    EXPECT_EQ(state[QStringLiteral("inputs")].toInt(), 5);
    EXPECT_EQ(state[QStringLiteral("outputs")].toInt(), 3);

    // New readings reach the viewers while the page stays hidden.
    SetPins({51, 204, 153, 0}, 6);
    // The state is fetched repeatedly, for up to 3 seconds, until both the new input bits and B's
    // new count appear, since neither change need show in the very next reply.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            state = GetJson(port, "/api/v1/state");
            return state[QStringLiteral("inputs")].toInt() == 6 &&
                   state[QStringLiteral("analog")].toArray()[1].toObject()[QStringLiteral("raw")].toInt() == 204;
        },
        3000));

    // A viewer of the live feed is counted in the dialog.
    QWebSocket viewer;
    // The dialog counts a viewer connected by WebSocket on /api/v1/live; up to 5 seconds are
    // allowed for the handshake and for the label to update.
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->Viewers->text() == QStringLiteral("Zuschauer: 1"); }, 5000))
        << dialog->Viewers->text().toStdString();

    // Switching off must stop the hidden page's poll, let the server close the viewer's socket,
    // and leave nothing listening on the port.
    dialog->OnOff->click();
    EXPECT_FALSE(form->LiveView->Switch().IsOn());
    EXPECT_FALSE(form->Timer1->isActive()) << "off, the hidden page's poll stops again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.state() == QAbstractSocket::UnconnectedState; }, 5000));
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_FALSE(probe.waitForConnected(2000)) << "the port is closed";
    // A refused connection, rather than a timeout, shows that nothing listens on the port any
    // more.
    EXPECT_EQ(probe.error(), QAbstractSocket::ConnectionRefusedError);
}

TEST_F(WindowLiveView, ARecordingOfTheYtPageReachesTheViewersAsItGrows) {
    LiveViewDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const quint16 port = SwitchOn(*dialog);
    // Different raw values on each input keep the A, B, C and D columns of every record distinct.
    SetPins({10, 20, 30, 40}, 0);
    YtPage& page = *form->TabSheet3;
    // Records all four channels at the first time step. Setting the start switch to run starts the
    // sweep, and stopping the yt timer right away means no step comes from the clock.
    page.ytchannel->setCurrentIndex(static_cast<int>(rec::YtChannel::ABCD));
    page.Timeyt->setCurrentIndex(0);
    page.ytstart->setValue(rec::SwitchValue(rec::StartSwitch::kRun));
    form->yttimer->stop();
    // Each step first sets input A to 10 plus the number of samples so far, so consecutive records
    // differ. It then runs one recorder step and stops the timer again, which keeps every later
    // step in the test's hands.
    const auto tick = [&] {
        SetPins({10 + static_cast<int>(form->Yt->Recorder().Count()), 20, 30, 40}, 0);
        form->Yt->TimerTick();
        form->yttimer->stop();
    };
    for (int i = 0; i < 6; ++i) tick();

    // The kept samples in the field order of the JSON records: time, then raw A to D.
    const auto asKept = [&] {
        std::vector<std::vector<int>> kept;
        for (const rec::YtSample& s : form->Yt->Recorder().Kept()) {
            kept.push_back({s.TimeMs, s.RawA, s.RawB, s.RawC, s.RawD});
        }
        return kept;
    };
    QJsonObject recording = GetJson(port, "/api/v1/recording");
    EXPECT_EQ(recording[QStringLiteral("kind")].toString(), QStringLiteral("yt"));
    EXPECT_TRUE(recording[QStringLiteral("running")].toBool());
    ASSERT_EQ(form->Yt->Recorder().Count(), 6u);
    // After six steps the recording reply holds exactly the six kept samples.
    EXPECT_EQ(Records(recording), asKept());

    while (page.ytstart->value() == rec::SwitchValue(rec::StartSwitch::kRun)) tick();
    // since carries the time of the sixth sample, so the reply is expected to hold only the
    // samples from index 6 to the end.
    const std::int32_t seen = form->Yt->Recorder().Kept()[5].TimeMs;
    recording = GetJson(port, "/api/v1/recording?since=" + QByteArray::number(seen));
    EXPECT_FALSE(recording[QStringLiteral("running")].toBool());
    const std::vector<std::vector<int>> all = asKept();
    ASSERT_GT(all.size(), 6u);
    EXPECT_EQ(Records(recording), std::vector<std::vector<int>>(all.begin() + 6, all.end()));

    // The text export is compared after converting the recorder's Windows-1252 text to UTF-8,
    // which is the encoding the reply body is expected to use.
    const movrant::test::HttpReply text = Exchange(port, Get("/api/v1/recording?format=text"));
    EXPECT_EQ(text.body.toStdString(), movrant::Win1252ToUtf8(form->Yt->ExportText()));
}

TEST_F(WindowLiveView, TheXyRecordingStaysLiveWhenAnOlderBitSweepEndsAndStaysWithTheClassAfterItsStop) {
    LiveViewDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const quint16 port = SwitchOn(*dialog);
    BitPage& bits = *form->TabSheet5;
    bits.timedd->setCurrentIndex(0);
    // The bit sweep starts before the XY recording, and its timer is stopped so the sweep advances
    // only when TimerTick is called below.
    bits.ddstart->setValue(rec::SwitchValue(rec::StartSwitch::kRun));
    form->ddtimer->stop();

    XyPage& xy = *form->TabSheet4;
    // X uses the first channel choice and Y the second; the first point is expected to hold raw A
    // and raw B of the first pins, 51 and 102.
    xy.ComboBoxXYX->setCurrentIndex(0);
    xy.ComboBoxXYY->setCurrentIndex(1);
    xy.xystart->setValue(rec::SwitchValue(rec::StartSwitch::kRun));
    const std::vector<std::array<int, 4>> pins = {{51, 102, 0, 0}, {60, 90, 0, 0}, {70, 80, 0, 0}};
    for (const auto& p : pins) {
        SetPins(p, 0);
        form->Xy->xytimerTimer();
    }
    // The bit sweep started first runs to its end meanwhile.
    while (bits.ddstart->value() == rec::SwitchValue(rec::StartSwitch::kRun)) {
        form->Bit->TimerTick();
        form->ddtimer->stop();
    }
    ASSERT_GT(form->Bit->Recorder().Count(), 0u);

    // Although the bit sweep ended after the XY recording began, the reply must still name the XY
    // recording that is running.
    const QJsonObject recording = GetJson(port, "/api/v1/recording");
    EXPECT_EQ(recording[QStringLiteral("kind")].toString(), QStringLiteral("xy"));
    EXPECT_TRUE(recording[QStringLiteral("running")].toBool());
    std::vector<std::vector<int>> expected;
    // Each expected record is the point's index counted from 0, then raw X and raw Y.
    for (const rec::XyPoint& p : form->Xy->Recorder().Points())
        expected.push_back({static_cast<int>(expected.size()), p.RawX, p.RawY});
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front(), (std::vector<int>{0, 51, 102}));
    EXPECT_EQ(Records(recording), expected);

    const std::string text = movrant::Win1252ToUtf8(form->Xy->ExportText());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Exchange(port, Get("/api/v1/recording?format=text")).body.toStdString(), text);

    // The page drops its points at the stop; the class keeps them, and their text.
    xy.xystart->setValue(rec::SwitchValue(rec::StartSwitch::kStop));
    // The page's own export is empty after the stop, so the text the server returns next must come
    // from the copy the class kept.
    ASSERT_EQ(form->Xy->ExportText(), "");
    const QJsonObject stopped = GetJson(port, "/api/v1/recording");
    EXPECT_FALSE(stopped[QStringLiteral("running")].toBool());
    EXPECT_EQ(Records(stopped), expected);
    EXPECT_EQ(Exchange(port, Get("/api/v1/recording?format=text")).body.toStdString(), text);
}

TEST_F(WindowLiveView, TheQrCodeDrawnIsLibqrencodesCodeOfTheFirstAddress) {
    LiveViewDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is enlarged before switching on, and modules must be at least 2 pixels wide so
    // that sampling each module's centre lands inside that module.
    dialog->resize(400, 640);
    SwitchOn(*dialog);
    const QStringList addresses = form->LiveView->Switch().Addresses();
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(dialog->Addresses->text(), addresses.join(QLatin1Char('\n')));
    EXPECT_EQ(dialog->Code->Text(), addresses.first());

    // libqrencode encodes the first address in 8-bit mode at level M; version 0 asks it for the
    // smallest version that fits. The unique_ptr frees the code with QRcode_free.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(addresses.first().toStdString().c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    ASSERT_TRUE(code);
    const QImage picture = dialog->Code->grab().toImage();
    const int module = dialog->Code->ModulePixels();
    const QPoint origin = dialog->Code->Origin();
    ASSERT_GE(module, 2);
    const qreal dpr = picture.devicePixelRatio();
    int wrong = 0;
    // Every module, plus kQrQuietZone modules of quiet zone on each side, is sampled at its
    // centre. Quiet-zone modules must read light, and inside the code bit 0 of each byte means
    // dark. With 4-pixel modules, for example, module (2, 3) is sampled at origin + (10, 14),
    // scaled by the device pixel ratio.
    for (int y = -movrant::ui::kQrQuietZone; y < code->width + movrant::ui::kQrQuietZone; ++y) {
        for (int x = -movrant::ui::kQrQuietZone; x < code->width + movrant::ui::kQrQuietZone; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < code->width && y < code->width;
            const bool dark = inside && (code->data[y * code->width + x] & 1) != 0;
            const QPoint centre = origin + QPoint(x * module + module / 2, y * module + module / 2);
            const QColor seen = picture.pixelColor(QPoint(qRound(centre.x() * dpr), qRound(centre.y() * dpr)));
            // Lightness below 128 counts as dark, and each mismatch is counted so a failure
            // reports how many modules differ.
            if ((seen.lightness() < 128) != dark) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The switch refuses a port another program holds and says so; the view stays off.
TEST_F(WindowLiveView, ABusyPortLeavesTheViewOffWithAReason) {
    QTcpServer other;
    // Another server holds a system-chosen IPv4 port, and the dialog is then pointed at that same
    // port.
    ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, 0));
    LiveViewDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Port->setValue(other.serverPort());
    dialog->OnOff->click();
    // The failed attempt must leave the check box unchecked, show a reason, and keep the port
    // field editable so another port can be tried.
    EXPECT_FALSE(form->LiveView->Switch().IsOn());
    EXPECT_FALSE(dialog->OnOff->isChecked());
    EXPECT_FALSE(dialog->Problem->text().isEmpty());
    EXPECT_TRUE(dialog->Port->isEnabled());
}

}  // namespace
