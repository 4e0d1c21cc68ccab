/*
 * Maps a program line back to an editor page. The line's trimmed, upper-cased key is compared with
 * each tab caption in tab order, and the first match decides the page. The box values are then cut
 * from the key by word position.
 */
#include "program/editor_line_loading.h"

#include "common/text_codec.h"
#include "program/editor_tabs.h"

namespace movrant::editor {

std::string LoadKey(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) < 33) ++start;
    return UpperAscii(line.substr(start));
}

std::string SecondWord(std::string_view key) {
    const std::size_t first = key.find(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = key.substr(first + 1);
    return std::string(rest.substr(0, rest.find(' ')));
}

std::string LastWord(std::string_view key) {
    const std::size_t last = key.rfind(' ');
    // A leading blank is treated as no blank at all, so the whole key is never returned as the
    // last word.
    if (last == std::string_view::npos || last == 0) return {};
    return std::string(key.substr(last + 1));
}

std::optional<LineLoad> PlanLineLoad(std::string_view line, const std::vector<std::string>& captions) {
    const std::string key = LoadKey(line);
    for (std::size_t index = 0; index < captions.size(); ++index) {
        // The first caption that prefixes the key wins, so tab order decides between captions
        // where one begins another.
        if (!key.starts_with(UpperAscii(captions[index]))) continue;
        LineLoad load{static_cast<int>(index), {}};
        switch (static_cast<EditorTab>(index)) {
            case EditorTab::Ausgang:
            // For "AUSGANG 3 = I" the values are "3" and "I"; for "ZAHL < 5" they are "<" and "5".
            case EditorTab::Zahl: load.values = {SecondWord(key), LastWord(key)}; break;
            case EditorTab::Ausgaenge:
            // Only the last word is taken, so a Schreibe text with blanks loads as its final word.
            case EditorTab::Schreibe: load.values = {LastWord(key)}; break;
            // "WARTE 2.5 SEKUNDEN" loads "2.5"; the point is not turned back into a comma.
            case EditorTab::Warte: load.values = {SecondWord(key)}; break;
            default: break;  // the page alone changes
        }
        return load;
    }
    return std::nullopt;
}

}  // namespace movrant::editor
