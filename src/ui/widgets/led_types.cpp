/*
 * Maps each lamp shape to its base picture name and adds the edge suffix, producing the names that
 * LedPicture draws.
 */
#include "ui/widgets/led_types.h"

namespace movrant {

QString LedBaseName(TLedType type) {
    switch (type) {
        case TLedType::ltDiamond: return QStringLiteral("AMDMDLED");
        case TLedType::ltEllipsHrz: return QStringLiteral("AMLPSLEDHRZ");
        case TLedType::ltEllipsVrt: return QStringLiteral("AMLPSLEDVRT");
        case TLedType::ltMoonLeft: return QStringLiteral("AMMONLEDLEFT");
        case TLedType::ltMoonRight: return QStringLiteral("AMMONLEDRIGHT");
        case TLedType::ltParallelBck: return QStringLiteral("AMPRLLEDBCK");
        case TLedType::ltParallelFwd: return QStringLiteral("AMPRLLEDFWT");
        case TLedType::ltPentagon: return QStringLiteral("AMPNTLED");
        case TLedType::ltRound: return QStringLiteral("AMRNDLED");
        case TLedType::ltRectangleHrz: return QStringLiteral("AMRCTLEDHRZ");
        case TLedType::ltRectangleVrt: return QStringLiteral("AMRCTLEDVRT");
        case TLedType::ltSquare: return QStringLiteral("AMSQRLED");
        case TLedType::ltTriangleDwn: return QStringLiteral("AMTRILEDDWN");
        case TLedType::ltTriangleLeft: return QStringLiteral("AMTRILEDLEFT");
        case TLedType::ltTriangleRight: return QStringLiteral("AMTRILEDRIGHT");
        case TLedType::ltTriangleUp: return QStringLiteral("AMTRILEDUP");
    }
    return QStringLiteral("AMRNDLED");
}

// brDefault adds no edge suffix, so with ctl3D on the result is the bare base name, which
// LedPicture draws with gray edges. For example, ltSquare, brLowered and ctl3D true give
// AMSQRLED3DDWN.
QString LedPictureName(TLedType type, TBorder border, bool ctl3D) {
    QString name = LedBaseName(type);
    if (border == TBorder::brRaised) name += QStringLiteral("3DUP");
    else if (border == TBorder::brLowered) name += QStringLiteral("3DDWN");
    if (!ctl3D) name += QStringLiteral("FLAT");
    return name;
}

}  // namespace movrant
