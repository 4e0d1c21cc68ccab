#pragma once
// Loading a program line back into its editor page: which page, and which
// values go into the page's boxes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrant::editor {

// The line without its leading blank, tabs and any other character below 33,
// ASCII letters upper-cased (Windows-1252).
std::string LoadKey(std::string_view line);

// Run of characters after the first blank up to the next blank; empty when
// the key has no blank.
std::string SecondWord(std::string_view key);

// Run of characters after the last blank; empty when the key has no blank or
// its only blank is its first character.
std::string LastWord(std::string_view key);

struct LineLoad {
    int page = 0;                     // tab index in PageControl2
    std::vector<std::string> values;  // values[k] goes into the box with tag k + 1
};

// The first page whose caption (upper-cased) begins the line's key, with the
// box values that page takes from the line. `captions` are PageControl2's tab
// captions in tab order. No page for closing lines, "PROGRAMM" and "ENDE.".
std::optional<LineLoad> PlanLineLoad(std::string_view line, const std::vector<std::string>& captions);

}  // namespace movrant::editor
