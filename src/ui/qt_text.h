#pragma once
// The one bridge between the core's Windows-1252 text and Qt's QString.
// Never QString::fromLatin1 for core text: bytes 0x80..0x9F differ.
#include <QString>
#include <string>
#include <string_view>

#include "common/text_codec.h"

namespace movrant {

inline QString ToQString(std::string_view win1252) {
    return QString::fromStdString(Win1252ToUtf8(win1252));
}

inline std::string FromQString(const QString& text) {
    return Utf8ToWin1252(text.toStdString());
}

}  // namespace movrant
