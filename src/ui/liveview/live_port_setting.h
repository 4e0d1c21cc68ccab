#pragma once
// The port the window's live view listens on, kept in the user's settings
// so the address on the classroom's QR code stays the same from lesson to
// lesson. Whether the live view is on is never kept: it is off at every
// start.
#include <QtGlobal>

#include "liveview/live_port.h"

namespace movrant::ui {

// The stored port, or live::kDefaultLivePort when none (or no valid one) is
// stored.
quint16 LoadLivePort();
void SaveLivePort(quint16 port);

}  // namespace movrant::ui
