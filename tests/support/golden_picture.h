#pragma once
// Compares a picture with a stored one. Text rendering differs slightly
// between FreeType versions, so a pixel counts as different only beyond a
// channel tolerance, and a few such pixels are allowed; a missing or moved
// line (300 pixels or more) is not.
//
// Every run leaves the picture in /tmp/<folder>_<name>.png for a look; with
// MOVRANT_UPDATE_CHART_GOLDENS set it writes it as the new reference.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace movrant::test {

inline constexpr int kGoldenChannelTolerance = 64;
inline constexpr int kGoldenAllowedDifferentPixels = 150;

inline int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// `folder` under the tests' data folder holds the stored picture `name`.png.
inline void ExpectLooksAsStored(const QImage& picture, const QString& folder, const QString& name) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QString look = QStringLiteral("/tmp/%1_%2").arg(folder, name);
    image.save(look + QStringLiteral(".png"));
    const QString golden = QStringLiteral(MOVRANT_TEST_DATA "/%1/%2.png").arg(folder, name);
    if (std::getenv("MOVRANT_UPDATE_CHART_GOLDENS") != nullptr) {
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
            if (ChannelDistance(image.pixel(x, y), expected.pixel(x, y)) > kGoldenChannelTolerance) {
                ++different;
                diff.setPixel(x, y, qRgb(255, 0, 255));
            }
    if (different > kGoldenAllowedDifferentPixels) diff.save(look + QStringLiteral("_diff.png"));
    EXPECT_LE(different, kGoldenAllowedDifferentPixels)
        << name.toStdString() << ": see " << look.toStdString() << "_diff.png";
}

}  // namespace movrant::test
