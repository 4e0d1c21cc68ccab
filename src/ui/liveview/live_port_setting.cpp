/*
 * Stores the live view port in the user's native settings; reading falls back to the default when
 * the value is missing, not a number or outside 0..65535.
 */
#include "ui/liveview/live_port_setting.h"

#include <QSettings>

namespace movrant::ui {
namespace {

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Movrant"),
                     QStringLiteral("Movrant Definition"));
}

const QString kPortKey = QStringLiteral("Live-Ansicht/Port");

}  // namespace

quint16 LoadLivePort() {
    bool ok = false;
    const int port = UserSettings().value(kPortKey).toInt(&ok);
    if (!ok || port < 0 || port > 65535) return live::kDefaultLivePort;
    return static_cast<quint16>(port);
}

void SaveLivePort(quint16 port) { UserSettings().setValue(kPortKey, port); }

}  // namespace movrant::ui
