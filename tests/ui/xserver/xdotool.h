#pragma once
// Input as a person gives it: xdotool sends it through the X server, so it
// reaches the program the way real keys and clicks do, grabs and pop-ups
// included. The event loop runs while xdotool works.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace movrant::test {

// True when xdotool ran and succeeded.
inline bool Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted(5000)) {
        ADD_FAILURE() << "xdotool does not start (scripts/install-deps.sh installs it): "
                      << process.errorString().toStdString();
        return false;
    }
    const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
    if (!ended || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// A left click in the middle of `widget`.
inline bool ClickOn(QWidget* widget, QPoint at = {-1, -1}) {
    const QPoint local = at.x() < 0 ? widget->rect().center() : at;
    const QPoint global = widget->mapToGlobal(local);
    return Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

}  // namespace movrant::test
