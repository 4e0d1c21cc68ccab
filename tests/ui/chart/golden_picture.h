#pragma once
// Comparing a rendered picture with a stored one. Text rendering differs
// slightly between FreeType versions, so a pixel counts as different only
// beyond a channel tolerance, and a few such pixels are allowed; a missing or
// moved grid line (300 pixels or more) is not.
//
// Every run leaves the picture in /tmp/<folder>_<name>.png for a look; with
// the environment variable `updateVariable` set it is written as the new
// reference under the test data's <folder>/.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace movrant::chart_test {

inline constexpr int kChannelTolerance = 64;
inline constexpr int kAllowedDifferentPixels = 150;

inline int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

inline void ExpectLooksAsStored(const QImage& image, const QString& folder, const QString& name,
                                const char* updateVariable) {
    const QString shown = QStringLiteral("/tmp/%1_%2").arg(folder, name);
    image.save(shown + QStringLiteral(".png"));
    const QString golden = QStringLiteral(MOVRANT_TEST_DATA "/%1/%2.png").arg(folder, name);
    if (std::getenv(updateVariable) != nullptr) {
        ASSERT_TRUE(image.save(golden)) << golden.toStdString();
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), image.size()) << name.toStdString() << ": no stored picture of this size in "
                                             << golden.toStdString();
    QImage diff(image.size(), QImage::Format_RGB32);
    diff.fill(Qt::black);
    int different = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ChannelDistance(image.pixel(x, y), expected.pixel(x, y)) > kChannelTolerance) {
                ++different;
                diff.setPixel(x, y, qRgb(255, 0, 255));
            }
    if (different > kAllowedDifferentPixels) diff.save(shown + QStringLiteral("_diff.png"));
    EXPECT_LE(different, kAllowedDifferentPixels) << name.toStdString() << ": see " << shown.toStdString()
                                                  << "_diff.png";
}

}  // namespace movrant::chart_test
