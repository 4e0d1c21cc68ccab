// The window's part of the experiment: what a run keeps of the window (the
// board, the definitions in force) and the recorder pages it records.
#include <QStandardPaths>

#include "hardware/operations.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/definitions/def_anal.h"
#include "ui/definitions/definition_commands.h"
#include "ui/experiment/experiment_window.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

void TForm1::BuildExperiment() {
    using movrant::ui::RecorderPageParts;
    // The lambda captures this rather than values, so it reads the board kind, port, range and
    // definitions as they stand whenever it is called.
    const auto context = [this] {
        movrant::ui::RunContext run;
        run.deviceKind = movrant::hw::CurrentDeviceKind();
        run.comPort = movrant::hw::CurrentComPort();
        run.countsPerVolt = BoardSetUp->Range().countsPerVolt;
        run.decimalSeparator = movrant::ui::ExportDecimalSeparator();
        // Each of the four inputs adds its kept definition only when its Anal page reports IsDef()
        // and the kept file has text. For example, input 2 marked as defined but holding an empty
        // fileText is left out.
        for (int input = 0; input < 4; ++input) {
            if (TabSheet2->Anal[static_cast<std::size_t>(input)]->IsDef() &&
                !Definitions->KeptFile(input).fileText.empty())
                run.definitions.push_back(Definitions->KeptFile(input));
        }
        return run;
    };
    Experiment = new movrant::ui::ExperimentWindow(
        *this, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), context, this);
    // Yt and Bit share the sweep attachment and differ only in their run kind, while Xy has its
    // own. Each page is attached with its diagram, splitter and popup menu.
    Experiment->AttachSweepPage(*Yt, movrant::exp::RunKind::kYt,
                                RecorderPageParts{TabSheet3->YTDiagram, TabSheet3->Splitter, TabSheet3->PopupMenu2});
    Experiment->AttachXyPage(*Xy, RecorderPageParts{TabSheet4->xydiagram, TabSheet4->Splitter, TabSheet4->xymenu});
    Experiment->AttachSweepPage(*Bit, movrant::exp::RunKind::kBit,
                                RecorderPageParts{TabSheet5->dddiagram, TabSheet5->Splitter, TabSheet5->ddmenu});
}
