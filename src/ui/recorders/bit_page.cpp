/*
 * Builds the "Bit-Schreiber" page from the shared recorder frame and sweep row and exposes their
 * widgets under the page's member names. It also sets up the chart for eight digital inputs: ten
 * units on the time axis and one grid step per input.
 */
#include "ui/recorders/bit_page.h"

#include "ui/chart/def_diagram.h"
#include "ui/recorders/recorder_controls.h"
#include "ui/recorders/recorder_page_scale.h"

using namespace movrant::ui;

BitPage::BitPage(QWidget* parent) : QWidget(parent) {
    const RecorderFrame frame =
        BuildRecorderFrame(this, {"TabSheet5", "dddiagram", "ddmenu", "ddmemo", "KopierenalsBild2", "MenuItem1"},
                           QStringLiteral("t in Sekunden"), QStringLiteral("Eingänge"));
    Splitter = frame.splitter;
    dddiagram = frame.chart;
    ddmenu = frame.copyMenu;
    ddmemo = frame.memo;
    dddiagram->SetColorPoint(QColor(128, 0, 0));  // maroon
    dddiagram->SetColorLine(QColor(0, 128, 0));   // green
    dddiagram->SetXmax(10);
    // Ymax 8 with Ydiv 1 gives one grid line for each of the eight inputs.
    dddiagram->SetYmax(8);
    dddiagram->SetYdiv(1);

    const SweepRow row = BuildSweepRow(frame, {"ddstart", "timedd", "bitdauer", "ddcolorsel", "ddcolor"},
                                       {"Hintergrund", "Stift", "Gitter", "Schrift"});
    ddstart = row.start;
    timedd = row.timeBase;
    bitdauer = row.dauer;
    ddcolor = row.color;
    ddcolorsel = row.colorTarget;
    new RecorderPageScale(frame);
}
