#pragma once
// The floor the chart benchmarks set their repaints beside: the same lines
// drawn with one bare QPainter::drawPolyline each, on a blank image.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QSize>
#include <QtGlobal>
#include <cstddef>
#include <vector>

namespace movrant::bench {

// The charts' four trace colours, in the order of their inputs.
inline const QColor kTracePens[] = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 0),
                                    QColor(255, 255, 255)};

// Times drawing `lines` on an image of `size`, one pen a line.
inline void TimePolylineFloor(benchmark::State& state, QSize size, const std::vector<QPolygon>& lines) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    for (auto _ : state) {
        QPainter painter(&image);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            painter.setPen(QPen(kTracePens[k % 4], 1));
            painter.drawPolyline(lines[k]);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Offscreen unless the caller chose a platform (a real X server, say).
inline void PreferOffscreen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace movrant::bench
