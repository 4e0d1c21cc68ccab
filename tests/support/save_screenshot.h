#pragma once
// The screenshot programs' one way of keeping a picture of a window: its
// path printed on standard output for a look, a failure on standard error;
// and the data folder they record into.
#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdio>

#include "support/private_data_folder.h"

namespace movrant::test {

inline void SaveScreenshot(QWidget& window, const QString& path) {
    QCoreApplication::processEvents();
    if (!window.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

}  // namespace movrant::test
