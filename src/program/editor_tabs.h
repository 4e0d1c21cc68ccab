#pragma once
// Tab order of the editor's page controls. Button1Click and line loading go by
// these indexes, so the pages must be created in exactly this order.

namespace movrant::editor {

// Pages of PageControl2.
enum class EditorTab : int {
    Ausgang = 0,
    Ausgaenge,
    Zahl,
    Warte,
    UhrStart,
    UhrStop,
    NeuesBlatt,
    SignalTon,
    Schreibe,
    Wiederhole,
    Wenn,
    Run,
};
inline constexpr int kEditorTabCount = 12;

// Pages of PageControl3 (loops: all eight) and PageControl4 (ifs: all but
// Durchlaeufe, which only a loop can count).
enum class ConditionTab : int {
    Tastendruck = 0,
    Zahl,
    AEingang,
    BEingang,
    Eingaenge,
    Eingang,
    Zeit,
    Durchlaeufe,
};
inline constexpr int kLoopConditionCount = 8;
inline constexpr int kIfConditionCount = 7;

}  // namespace movrant::editor
