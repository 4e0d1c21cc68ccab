// Saves pictures of the Y-t and bit recorder pages after a recording on the
// simulation, with and without a sensor definition, and of a chart's pop-up,
// to the folder given as the first argument. The recordings run on a
// hand-set clock, so a two-minute sweep takes no time and the pictures come
// out the same on every run. Run under xvfb-run or offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "hardware/core/clock.h"
#include "support/save_screenshot.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/definitions/definition_commands.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

constexpr int kTwoMinutes = 8;  // time-base row "   2 Minuten"

// Runs one sweep to its end, one interval on the clock per tick.
template <typename Tick>
void Sweep(movrant::hw::ManualClock& clock, QSlider* start, QTimer* timer, int intervalMs, Tick tick) {
    start->setValue(0);
    timer->stop();  // ticks come from here
    while (start->value() == 0) {
        clock.Advance(static_cast<std::uint32_t>(intervalMs));
        tick();
        timer->stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const movrant::test::PrivateDataFolder data;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    const QDir out(folder.isEmpty() ? QDir::currentPath() : folder);
    movrant::hw::ManualClock clock(0);
    movrant::hw::ScopedClock clockGuard(clock);

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    const auto save = [&](const char* name) {
        QTest::qWait(50);
        form.grab().save(out.filePath(QString::fromUtf8(name)));
    };

    YtPage& yt = *form.TabSheet3;
    form.PageControl1->setCurrentIndex(2);
    yt.Timeyt->setCurrentIndex(kTwoMinutes);
    yt.ytchannel->setCurrentIndex(6);  // ABCD-Eingang
    Sweep(clock, yt.ytstart, form.yttimer, 120, [&] { form.Yt->TimerTick(); });
    save("yt_abcd_ohne_definition.png");

    // A definition for input A, as "Definitionsdatei laden" loads it.
    const QString def = QStringLiteral(MOVRANT_SOURCE_DIR "/examples/Lichtsensor-LDR.def");
    form.Definitions->SetPathProvider([def] { return def; });
    form.Definitions->LoadDefinition(0);
    yt.ytchannel->setCurrentIndex(0);  // A-Eingang: the sensor's own scale
    save("yt_a_mit_definition.png");
    yt.ytchannel->setCurrentIndex(2);  // A/B-Eingang: volts again
    save("yt_ab_mit_definition.png");

    // The chart's pop-up with the export items.
    yt.PopupMenu2->popup(form.mapToGlobal(QPoint(100, 100)));
    QTest::qWait(100);
    yt.PopupMenu2->grab().save(out.filePath(QStringLiteral("yt_menu.png")));
    yt.PopupMenu2->hide();

    BitPage& bit = *form.TabSheet5;
    form.PageControl1->setCurrentIndex(4);
    bit.timedd->setCurrentIndex(kTwoMinutes);
    Sweep(clock, bit.ddstart, form.ddtimer, 120, [&] { form.Bit->TimerTick(); });
    save("bit_nach_aufzeichnung.png");

    // The control rows at a larger window.
    form.resize(700, 560);
    form.PageControl1->setCurrentIndex(2);
    save("yt_gross.png");
    return 0;
}
