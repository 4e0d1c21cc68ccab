#pragma once
// The 64 lamp pictures (16 shapes x 4 edges), 13 x 13 pixels, drawn by our own
// code on first use. Each uses only the four role colours below, which the
// lamp recolours when it paints.
#include <QColor>
#include <QImage>
#include <QString>

namespace movrant {

inline constexpr int kLedSize = 13;

inline const QColor kLedBodyRole{192, 192, 192};     // silver: painted in the on/off colour
inline const QColor kLedOutsideRole{128, 128, 0};    // olive: painted in the parent's colour
inline const QColor kLedShadeRole{128, 128, 128};    // gray: kept
inline const QColor kLedLightRole{255, 255, 255};    // white: kept

// The picture of that name (see LedPictureName), or a null image for a name
// that is not one of the 64.
QImage LedPicture(const QString& name);

}  // namespace movrant
