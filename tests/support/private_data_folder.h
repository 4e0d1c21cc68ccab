#pragma once
// A recording in the window starts an unnamed experiment in the user's data
// folder; a program that ends without closing its window (a screenshot tool,
// a benchmark) leaves it there like a crash would, and the next start of the
// window offers it back. Made before the application, this sends it to a
// folder of the program's own, removed when the program ends.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace movrant::test {

class PrivateDataFolder {
public:
    PrivateDataFolder() { qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit()); }

private:
    QTemporaryDir folder_;
};

}  // namespace movrant::test
