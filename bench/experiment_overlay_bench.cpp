// Opening an experiment of 100 Y-t runs of 1500 records each and drawing ten
// of them overlaid on the "TY-Schreiber" chart: the experiment opened for
// recording (its runs listed for the page), the ten runs read from the file
// and drawn through the recorder's drawing. A timed program: it prints the
// time of each of several rounds and the best and median; the goal is under
// 200 ms.
//   QT_QPA_PLATFORM=offscreen experiment_overlay_bench [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "experiment/experiment_file.h"
#include "ui/chart/def_diagram.h"
#include "ui/experiment/experiment_session.h"
#include "ui/experiment/page_runs.h"
#include "../tests/support/scratch_folder.h"

namespace {

constexpr int kRuns = 100;
constexpr int kRecords = 1500;
constexpr int kShown = 10;

bool WriteExperiment(const std::string& path) {
    auto made = movrant::exp::ExperimentFile::Create(path, "Benchmark");
    if (!made.file) return false;
    for (int run = 0; run < kRuns; ++run) {
        movrant::exp::RunSettings settings;
        settings.timeBase = 9;
        settings.channel = movrant::rec::YtChannel::ABCD;
        auto started = made.file->StartRun(settings, {});
        if (!started.writer) return false;
        for (int i = 0; i < kRecords; ++i) {
            const auto v = [&](int input) {
                return static_cast<std::int32_t>(std::lround(128 + 100 * std::sin(0.01 * i * (input + run % 7))));
            };
            started.writer->Append(movrant::rec::YtSample{v(1), v(2), v(3), v(4), i * 40});
        }
        if (!started.writer->Finish(movrant::exp::RunEnd::kTime)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QApplication app(appArgc, argv);
    movrant::test::ScratchFolder folder{"movrant_overlay_bench"};
    const std::string path = (folder.Path() / "hundert.mvx").string();
    if (!WriteExperiment(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        movrant::ui::ExperimentSession session(QString::fromStdString((folder.Path() / "daten").string()));
        TDefDiagram chart;
        chart.resize(896, 563);  // the Y-t chart of a 900 x 650 window
        chart.SetXmax(60);
        chart.SetYmax(5);
        movrant::ui::PageRuns runs(
            session, movrant::exp::RunKind::kYt, &chart, [] { return movrant::ui::RunContext{}; }, [](const QString&) {});
        QObject::connect(&chart, &TDefDiagram::OnPainted, [&runs](TDefDiagram*) { runs.ChartPainted(); });

        QElapsedTimer timer;
        timer.start();
        QString message;
        if (!session.Open(QString::fromStdString(path), &message)) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            return 1;
        }
        for (std::size_t i = kShown; i < runs.Rows().size(); ++i) runs.SetShown(runs.Rows()[i].info.id, false);
        chart.Paint();
        const QImage picture = chart.grab().toImage();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        std::printf("round %d: %.1f ms (%zu runs listed, %dx%d)\n", round + 1, times.back(), runs.Rows().size(),
                    picture.width(), picture.height());
        session.Close(false);
    }
    std::sort(times.begin(), times.end());
    std::printf("open %d runs x %d records and draw %d overlaid: best %.1f ms, median %.1f ms (goal < 200 ms)\n",
                kRuns, kRecords, kShown, times.front(), times[times.size() / 2]);
    return 0;
}
