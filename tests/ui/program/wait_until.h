#pragma once
// Runs the event loop until `done` holds or `timeoutMs` has passed. Unlike
// QTest::qWaitFor it does not sleep between looks, so a runner at full speed
// runs at full speed in the test too.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace movrant::test {

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    if (done()) return true;
    QEventLoop loop;
    QTimer look;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs) loop.quit();
    });
    look.start(0);
    loop.exec();
    return done();
}

}  // namespace movrant::test
