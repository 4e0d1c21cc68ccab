#pragma once
// The screenshot programs' one way of keeping a picture of a window: its
// path printed on standard output for a look, a failure on standard error;
// and the data folder they record into.
#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace movrant::test {

inline void SaveScreenshot(QWidget& window, const QString& path) {
    QCoreApplication::processEvents();
    if (!window.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// A recording in the window starts an unnamed experiment in the user's data
// folder; a program that ends without closing its window leaves it there
// like a crash would, and the next start of the window offers it back. Made
// before the application, this sends it to a folder of the program's own.
class PrivateDataFolder {
public:
    PrivateDataFolder() { qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit()); }

private:
    QTemporaryDir folder_;
};

}  // namespace movrant::test
