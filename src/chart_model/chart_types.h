#pragma once
// The chart's axis combinations and layouts, and which kind of axis each
// combination gives. Plain C++ so the mapping code and its tests need no Qt.

// Kind of the X axis, then of the Y axis. The ordinals (0 to 8) are part of
// the chart's interface: owners may store and compare them.
enum TDiaType : int {
    ltXLINYLIN,
    ltXLINYLOG,
    ltXLOGYLIN,
    ltXLOGYLOG,
    ltXLINYDEF,
    ltXLOGYDEF,
    ltXDEFYLIN,
    ltXDEFYLOG,
    ltXDEFYDEF,
};

// md05 changes only the layout of a linear Y axis and of the Y caption.
enum TDiaMode : int {
    mdNormal,
    md05,
};

namespace movrant {

// LIN and LOG map through the value range; DEF maps a raw reading (0..255)
// through a sensor definition's position table.
enum class AxisKind { Lin, Log, Def };

constexpr AxisKind XAxisKind(TDiaType type) {
    switch (type) {
        case ltXLOGYLIN:
        case ltXLOGYLOG:
        case ltXLOGYDEF:
            return AxisKind::Log;
        case ltXDEFYLIN:
        case ltXDEFYLOG:
        case ltXDEFYDEF:
            return AxisKind::Def;
        default:
            return AxisKind::Lin;
    }
}

constexpr AxisKind YAxisKind(TDiaType type) {
    switch (type) {
        case ltXLINYLOG:
        case ltXLOGYLOG:
        case ltXDEFYLOG:
            return AxisKind::Log;
        case ltXLINYDEF:
        case ltXLOGYDEF:
        case ltXDEFYDEF:
            return AxisKind::Def;
        default:
            return AxisKind::Lin;
    }
}

constexpr bool HasLogAxis(TDiaType type) {
    return XAxisKind(type) == AxisKind::Log || YAxisKind(type) == AxisKind::Log;
}

}  // namespace movrant
