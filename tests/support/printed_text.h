#pragma once
// Short readable names for table rows: the test runner lists each row by its
// printed value. Windows-1252 bytes above ASCII print as \xNN.
#include <cstdio>
#include <ostream>
#include <string_view>

namespace movrant::test {

inline void PrintEscaped(std::string_view text, std::ostream* os) {
    *os << '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127) {
            *os << c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            *os << code;
        }
    }
    *os << '"';
}

}  // namespace movrant::test
