#pragma once
// The row printing of support/printed_text.h for list lines held as QString.
#include <QString>
#include <ostream>
#include <string_view>

#include "support/printed_text.h"

namespace movrant::test {

inline void PrintEscaped(const QString& text, std::ostream* os) {
    const QByteArray latin = text.toLatin1();
    PrintEscaped(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), os);
}

}  // namespace movrant::test

// Failing comparisons of list lines show their text, not their bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
