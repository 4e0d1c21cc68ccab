#pragma once
// The experiment file keeps its texts (names, notes, the reasons it gives)
// in UTF-8, unlike the recorders' Windows-1252: these convert them. The
// runs' exported tables stay Windows-1252 and go through ToQString.
#include <QString>

#include <string>
#include <string_view>

namespace movrant::ui {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace movrant::ui
