#pragma once
// The screenshot programs' one way of writing a widget to a PNG file: what is
// pending is painted first, the path written goes to standard output.
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace movrant::test {

inline void SaveWindowPicture(QWidget& window, const QString& path) {
    QCoreApplication::processEvents();
    if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else std::printf("%s\n", qPrintable(path));
}

}  // namespace movrant::test
