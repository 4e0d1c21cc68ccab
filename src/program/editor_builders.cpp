/*
 * Turns the one or two box texts of an editor page into the line the program list receives. Fixed
 * pages return constant text. Comparison pages go through Comparison, which gives an empty string
 * when the operand has no value, so nothing is inserted. Warte seconds have their commas turned
 * into points first, while the other pages insert their boxes as typed.
 */
#include "program/editor_builders.h"

#include "program/value_operand.h"

namespace movrant::editor {
namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

// "<keyword> <op> <operand>" when the operand has a value, else nothing.
std::string Comparison(std::string_view keyword, std::string_view op, std::string_view operand) {
    // Only the operand t2 is checked; the comparison text t1 passes through exactly as typed.
    return IsValueOperand(operand) ? Join({keyword, " ", op, " ", operand}) : std::string();
}

// Users type "2,5" as they write it; the interpreter reads a decimal point.
std::string WithDecimalPoints(std::string_view seconds) {
    std::string text(seconds);
    for (char& c : text) {
        // Only commas change, so "2,5" becomes "2.5"; blanks and every other character stay.
        if (c == ',') c = '.';
    }
    return text;
}

}  // namespace

std::string BuildStatement(EditorTab page, std::string_view t1, std::string_view t2) {
    switch (page) {
        case EditorTab::Ausgang: return Join({"Ausgang ", t1, " = ", t2});
        case EditorTab::Ausgaenge: return IsValueOperand(t1) ? Join({"Ausg\xE4nge = ", t1}) : std::string();
        case EditorTab::Zahl: return Comparison("Zahl", t1, t2);
        // No operand check here, so empty boxes still produce a line: an empty t1 gives "Warte
        // Sekunden" with two blanks.
        case EditorTab::Warte: return Join({"Warte ", WithDecimalPoints(t1), " Sekunden"});
        case EditorTab::UhrStart: return "Uhr Start";
        case EditorTab::UhrStop: return "Uhr Stop";
        case EditorTab::NeuesBlatt: return "Neues Blatt";
        case EditorTab::SignalTon: return "SignalTon";
        case EditorTab::Schreibe: return Join({"Schreibe ", t1});
        case EditorTab::Wiederhole:
        case EditorTab::Wenn:
        // Block and run pages fall through to the empty result, so nothing is built for them here.
        case EditorTab::Run: break;
    }
    return {};
}

std::string BuildCondition(ConditionTab page, std::string_view t1, std::string_view t2) {
    switch (page) {
        case ConditionTab::Tastendruck: return "Tastendruck";
        case ConditionTab::Zahl: return Comparison("Zahl", t1, t2);
        case ConditionTab::AEingang: return Comparison("A-Eingang", t1, t2);
        case ConditionTab::BEingang: return Comparison("B-Eingang", t1, t2);
        case ConditionTab::Eingaenge: return Comparison("Eing\xE4nge", t1, t2);
        case ConditionTab::Eingang: return Join({"Eingang ", t1, " = ", t2});
        // Zeit's t1 is the comparison and t2 the seconds, joined with single blanks and, unlike
        // Warte, with no comma conversion.
        case ConditionTab::Zeit: return Join({"Zeit ", t1, " ", t2, " Sekunden"});
        case ConditionTab::Durchlaeufe: return Comparison("Durchl\xE4ufe", t1, t2);
    }
    return {};
}

}  // namespace movrant::editor
