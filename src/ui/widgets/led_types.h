#pragma once
// The lamp's shape and edge choices, and the picture names they lead to.
#include <QString>

enum class TBorder { brDefault, brRaised, brLowered };

enum class TLedType {
    ltDiamond, ltEllipsHrz, ltEllipsVrt, ltMoonLeft, ltMoonRight, ltParallelBck,
    ltParallelFwd, ltPentagon, ltRound, ltRectangleHrz, ltRectangleVrt, ltSquare,
    ltTriangleDwn, ltTriangleLeft, ltTriangleRight, ltTriangleUp
};

namespace movrant {

inline constexpr int kLedTypeCount = 16;

// "AMRNDLED" for ltRound and so on; a value outside the list gives "AMRNDLED".
QString LedBaseName(TLedType type);

// Base name, then "3DUP" (raised) or "3DDWN" (lowered), then "FLAT" when the
// edge is not three-dimensional.
QString LedPictureName(TLedType type, TBorder border, bool ctl3D);

}  // namespace movrant
