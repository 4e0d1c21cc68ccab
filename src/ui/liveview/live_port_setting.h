#pragma once
// The port the window's live view listens on, kept in the user's settings
// so the address on the classroom's QR code stays the same from lesson to
// lesson. Whether the live view is on is never kept: it is off at every
// start.
#include <QtGlobal>

namespace movrant::ui {

// The same as movrant-cli serve's, so one address serves both.
inline constexpr quint16 kDefaultLivePort = 8080;

// The stored port, or kDefaultLivePort when none (or no valid one) is stored.
quint16 LoadLivePort();
void SaveLivePort(quint16 port);

}  // namespace movrant::ui
