// The runner's pacing: steps run on the UI thread and only while the gate is
// open, and the thread ends promptly whatever it is waiting for, also with a
// step queued that the UI thread has not run yet.
#include "ui/program/pacing_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "wait_until.h"

namespace movrant {
namespace {

constexpr std::int32_t kAnHour = 3600 * 1000;

TEST(PacingThread, RunsStepsOnTheUiThreadOnlyWhileOpen) {
    int steps = 0;
    bool offThread = false;
    PacingThread pacer([&] {
        ++steps;
        offThread = offThread || QThread::currentThread() != QCoreApplication::instance()->thread();
    }, [] { return 0; });
    EXPECT_TRUE(pacer.Suspended());
    QTest::qWait(20);
    EXPECT_EQ(steps, 0) << "created suspended";

    pacer.Resume();
    ASSERT_TRUE(test::WaitUntil([&] { return steps >= 100; }, 5000));
    pacer.Suspend();
    const int stoppedAt = steps;
    QTest::qWait(30);
    EXPECT_EQ(steps, stoppedAt) << "a step ran behind a closed gate";
    EXPECT_EQ(pacer.StepsRun(), static_cast<std::uint64_t>(steps));
    EXPECT_FALSE(offThread);

    pacer.Resume();
    EXPECT_TRUE(test::WaitUntil([&] { return steps > stoppedAt; }, 5000));
}

TEST(PacingThread, AStepMaySuspendItsOwnPacer) {
    int steps = 0;
    std::unique_ptr<PacingThread> pacer;
    pacer = std::make_unique<PacingThread>([&] {
        if (++steps == 3) pacer->Suspend();
    }, [] { return 0; });
    pacer->Resume();
    ASSERT_TRUE(test::WaitUntil([&] { return pacer->Suspended(); }, 5000));
    QTest::qWait(30);
    EXPECT_EQ(steps, 3);
}

TEST(PacingThread, TerminatesDuringALongPause) {
    std::atomic<int> delayReads = 0;
    int steps = 0;
    auto pacer = std::make_unique<PacingThread>([&] { ++steps; }, [&] {
        ++delayReads;
        return kAnHour;
    });
    pacer->Resume();
    ASSERT_TRUE(test::WaitUntil([&] { return delayReads > 0; }, 5000));
    pacer.reset();  // would take an hour if the pause were a plain sleep
    EXPECT_EQ(steps, 1);
}

TEST(PacingThread, TerminatesWithAStepQueuedAndNeverRunsIt) {
    int steps = 0;
    auto pacer = std::make_unique<PacingThread>([&] { ++steps; }, [] { return 0; });
    pacer->Resume();
    // The UI thread does not look at its queue now: the pacer's request waits
    // there, and the pacer waits for it. Joining must not wait for the step.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pacer.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, 0);
}

TEST(PacingThread, AStepMayTerminateItsOwnPacer) {
    int steps = 0;
    std::unique_ptr<PacingThread> pacer;
    pacer = std::make_unique<PacingThread>([&] {
        ++steps;
        pacer->Terminate();
    }, [] { return 0; });
    pacer->Resume();
    ASSERT_TRUE(test::WaitUntil([&] { return pacer->Suspended(); }, 5000));
    QTest::qWait(30);
    pacer.reset();
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace movrant
