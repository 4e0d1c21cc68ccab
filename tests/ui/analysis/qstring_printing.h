#pragma once
// Failing comparisons of texts show their text, not their bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
