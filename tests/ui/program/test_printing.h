#pragma once
// Short readable names for table rows: the test runner lists each row by its
// printed value. Windows-1252 bytes above ASCII print as \xNN.
#include <QString>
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

inline void PrintEscaped(const QString& text, std::ostream* os) {
    const QByteArray latin = text.toLatin1();
    PrintEscaped(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), os);
}

}  // namespace movrant::test

// Failing comparisons of list lines show their text, not their bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
