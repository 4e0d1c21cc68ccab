// The chart of a recorder page with runs of an experiment overlaid, each in
// its own colour, drawn from the stored records through the recorders' own
// drawing; a hidden run is not drawn. Compared with a stored picture.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "experiment/experiment_file.h"
#include "support/golden_picture.h"
#include "support/scratch_folder.h"
#include "ui/chart/def_diagram.h"
#include "ui/experiment/experiment_session.h"
#include "ui/experiment/page_runs.h"
#include "ui/recorders/recorder_controls.h"

namespace {

namespace exp = movrant::exp;

// A damped swing on input A, one per height: what a class compares.
void WriteRuns(const std::string& path) {
    auto made = exp::ExperimentFile::Create(path, "Pendel");
    ASSERT_TRUE(made.file);
    for (int run = 0; run < 3; ++run) {
        exp::RunSettings settings;
        settings.timeBase = 3;  // 10 s
        settings.channel = movrant::rec::YtChannel::A;
        auto started = made.file->StartRun(settings, {});
        ASSERT_TRUE(started.writer);
        for (int i = 0; i < 200; ++i) {
            const double t = i * 0.05;
            const double v = 128 + (60 + 30 * run) * std::exp(-0.15 * t) * std::sin((1.5 + 0.5 * run) * t);
            started.writer->Append(movrant::rec::YtSample{static_cast<std::int32_t>(std::lround(v)), 0, 0, 0,
                                                          static_cast<std::int32_t>(i * 50)});
        }
        ASSERT_TRUE(started.writer->Finish(exp::RunEnd::kTime));
    }
}

TEST(RunOverlay, ShownRunsAreDrawnInTheirColoursAndHiddenOnesNot) {
    movrant::test::ScratchFolder folder{"movrant_overlay"};
    const std::string path = (folder.Path() / "pendel.mvx").string();
    WriteRuns(path);

    movrant::ui::ExperimentSession session(QString::fromStdString((folder.Path() / "daten").string()));
    TDefDiagram chart;
    chart.resize(430, 386);
    movrant::ui::StyleRecorderChart(chart, QStringLiteral("t in Sekunden"), QStringLiteral("U in Volt"));
    chart.SetXmax(10);
    chart.SetYmax(5);
    movrant::ui::PageRuns runs(
        session, exp::RunKind::kYt, &chart, [] { return movrant::ui::RunContext{}; }, [](const QString&) {});
    QObject::connect(&chart, &TDefDiagram::OnPainted, [&runs](TDefDiagram*) { runs.ChartPainted(); });

    QString message;
    ASSERT_TRUE(session.Open(QString::fromStdString(path), &message)) << message.toStdString();
    ASSERT_EQ(runs.Rows().size(), 3u);
    runs.SetShown(runs.Rows()[1].info.id, false);
    chart.Paint();
    const QImage picture = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Each colour where its run is: the shown ones there, the hidden one not.
    const auto count = [&](const QColor& colour) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) n += picture.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(movrant::ui::RunColor(runs.Rows()[0].info.id)), 100);
    EXPECT_EQ(count(movrant::ui::RunColor(runs.Rows()[1].info.id)), 0);
    EXPECT_GT(count(movrant::ui::RunColor(runs.Rows()[2].info.id)), 100);
    movrant::test::ExpectLooksAsStored(picture, QStringLiteral("experiment"), QStringLiteral("overlay_two_of_three"));
    session.Close(false);
}

}  // namespace
