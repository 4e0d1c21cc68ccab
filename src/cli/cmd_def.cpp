/*
 * Implements the def command: takes one file name and an optional --json switch, reads the sensor
 * definition file the way the window does, and prints the record as labelled lines converted from
 * Windows-1252 or as one JSON object. NumberText gives each double its shortest round-trip text,
 * or null when it is not finite. JsonArray joins the first count items through a formatter, which
 * lets the mark arrays print only their MarkCount entries. A file that does not load ends in a
 * refusal with its reason on stderr.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/option_scanner.h"
#include "common/json_string.h"
#include "common/shown_path.h"
#include "common/text_codec.h"
#include "definitions/definition_reader.h"

namespace movrant::cli {
namespace {

constexpr const char* kDefHelp =
    "Aufruf: movrant-cli def DATEI [--json]\n"
    "Liest eine Sensor-Definitionsdatei (.def) wie das Fenster und zeigt sie.\n"
    "  --json       als eine Zeile JSON ausgeben\n"
    "  -h, --help   diese Hilfe\n";


// Shortest text that reads back as the same double, with "." whatever the locale.
std::string NumberText(double value) {
    if (!std::isfinite(value)) return "null";  // the reader never stores one; JSON has no such number
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // A conversion that does not fit the buffer also yields null.
    return ec == std::errc() ? std::string(buf, end) : "null";
}

// count is separate from the range, so a fixed-size array can be cut to the entries in use.
template <typename Range, typename Format>
std::string JsonArray(const Range& items, std::size_t count, Format format) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += format(items[i]);
    }
    out += "]";
    return out;
}

std::string DefinitionJson(const SensorDefinition& d) {
    // Limits both mark arrays to the MarkCount entries in use.
    const auto marks = static_cast<std::size_t>(d.MarkCount);
    const auto number = [](double v) { return NumberText(v); };
    std::string out = "{";
    // Texts are converted from Windows-1252 to UTF-8 before JsonString quotes them.
    out += "\"FileName\": " + JsonString(Win1252ToUtf8(d.FileName.View()));
    out += ", \"SensorName\": " + JsonString(Win1252ToUtf8(d.SensorName.View()));
    out += ", \"Quantity\": " + JsonString(Win1252ToUtf8(d.Quantity.View()));
    out += ", \"Unit\": " + JsonString(Win1252ToUtf8(d.Unit.View()));
    out += ", \"MarkCount\": " + std::to_string(d.MarkCount);
    out += ", \"MarkPositions\": " + JsonArray(d.MarkPositions, marks, number);
    out += ", \"MarkLabels\": " + JsonArray(d.MarkLabels, marks, [](const FixedText<20>& t) { return JsonString(Win1252ToUtf8(t.View())); });
    // The value and position tables are printed whole, unlike the mark arrays.
    out += ", \"ValueTable\": " + JsonArray(d.ValueTable, d.ValueTable.size(), number);
    out += ", \"PositionTable\": " + JsonArray(d.PositionTable, d.PositionTable.size(),
                                                [](std::int32_t v) { return std::to_string(v); });
    out += "}";
    return out;
}

// Texts in quotes, so leading and trailing spaces (which the record keeps) show.
void PrintDefinition(const SensorDefinition& d) {
    const auto quoted = [](std::string_view text) {
        std::string out(1, '"');
        out.append(text).push_back('"');
        return out;
    };
    // The file name is not quoted, unlike the texts that follow.
    PrintLine("Datei:         " + d.FileName.Str());
    PrintLine("Sensor:        " + quoted(d.SensorName.View()));
    // The literal is split after the hex escapes, since a hex escape followed directly by 'e'
    // would read the e as another hex digit.
    PrintLine("Messgr\xF6\xDF" "e:     " + quoted(d.Quantity.View()));
    PrintLine("Einheit:       " + quoted(d.Unit.View()));
    PrintLine("Skalenmarken:  " + std::to_string(d.MarkCount));
    for (int k = 0; k < d.MarkCount; ++k) {
        PrintLine("  " + NumberText(d.MarkPositions[k]) + "\t" + quoted(d.MarkLabels[k].View()));
    }
    PrintLine("Rohwert\tWert\tPosition (Tausendstel)");
    for (std::size_t r = 0; r < d.ValueTable.size(); ++r) {
        // The row index is printed as the raw value; PositionTable is read at each index of
        // ValueTable, so it must be at least as long.
        PrintLine(std::to_string(r) + "\t" + NumberText(d.ValueTable[r]) + "\t" + std::to_string(d.PositionTable[r]));
    }
}

}  // namespace

// Reads one definition file as the window would and prints the record, so a
// teacher can check a file before class and scripts can consume it as JSON.
int CmdDef(const Args& args) {
    // Help is answered before any option is checked.
    if (AsksForHelp(args)) return PrintHelp(kDefHelp);
    bool json = false;
    std::string file;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& a = scanner.Typed();
        if (scanner.IsSwitch("--json")) {
            json = true;
        } else if (a.starts_with("--")) {
            scanner.RefuseUnknown();
            return kExitRefused;
        } else if (!file.empty()) {
            PrintError("Nur eine Datei erwartet, nicht auch: " + a);
            return kExitRefused;
        } else {
            file = a;
        }
    }
    if (file.empty()) {
        PrintError("Aufruf: movrant-cli def DATEI [--json]");
        return kExitRefused;
    }

    // Value-initialized, so fields the reader does not set are zero.
    SensorDefinition definition{};
    const DefinitionReadResult result = ReadDefinitionFile(file, definition);
    if (!result.Loaded()) {
        // The window refuses such a file silently; here the user asked for it by name.
        PrintError(result.status == DefinitionReadStatus::kNotADefinition
                       ? "Die Datei \"" + ShownPath(file) + "\" ist keine Definitionsdatei: Zeile 1 beginnt nicht mit \"Sensor:\"."
                       : Win1252ToUtf8(result.message));
        return kExitRefused;
    }
    // Both forms print only after a successful read, so a failed file writes nothing to stdout.
    if (json) {
        PrintUtf8Line(DefinitionJson(definition));
    } else {
        PrintDefinition(definition);
    }
    return kExitOk;
}

}  // namespace movrant::cli
