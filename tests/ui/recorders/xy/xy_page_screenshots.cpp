// Pictures of the "XY-Schreiber" page in the main window at its designed
// size, after a recording, with volts on both axes and with a temperature
// sensor's definition on input A:
//   QT_QPA_PLATFORM=offscreen xy_page_screenshots [output folder]
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "../../../recorders/recorder_fakes.h"
#include "support/save_screenshot.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/definitions/definition_commands.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"

namespace {

using movrant::ui::XyControl;

// A figure of eight around the middle of the range, one step per tick.
std::int32_t FigureOfEight(int step, int input) {
    const double t = 0.02 * step;
    const double v = input == 1 ? 128 + 110 * std::sin(t) : 128 + 90 * std::sin(2 * t + 0.4);
    return static_cast<std::int32_t>(std::lround(v));
}

}  // namespace

int main(int argc, char** argv) {
    const movrant::test::PrivateDataFolder data;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    QDir().mkpath(folder);

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    XyControl& xy = *form.Xy;
    movrant::rec::test::ScriptedSource figure;
    figure.analog = FigureOfEight;
    xy.SetReadingSource(&figure);
    xy.xytimer->stop();
    const auto record = [&](int ticks) {
        for (int i = 0; i < ticks; ++i, figure.NextTick()) {
            xy.xytimerTimer();
            if (i % 50 == 0) QCoreApplication::processEvents();
        }
    };
    form.TabSheet4->xystart->setValue(0);
    record(260);
    movrant::test::SaveScreenshot(form, folder + "/xy_page_volts.png");
    // The control panel alone, twice as large, to judge its texts.
    QWidget* panel = form.TabSheet4->Splitter->widget(1);
    const QPixmap zoomed = panel->grab().scaled(panel->size() * 2);
    if (zoomed.save(folder + "/xy_panel_zoom.png")) std::printf("%s\n", qPrintable(folder + "/xy_panel_zoom.png"));

    form.Definitions->SetPathProvider([] { return QStringLiteral(MOVRANT_SOURCE_DIR "/examples/NTC-Temperatur.def"); });
    form.Definitions->LoadDefinition(0);
    QCoreApplication::processEvents();  // the repaint the load asked for
    record(1);
    movrant::test::SaveScreenshot(form, folder + "/xy_page_definition_x.png");
    return 0;
}
