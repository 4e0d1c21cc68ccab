#pragma once
// Where the live view listens, as the command line gives it: --port N and
// --bind ADDR of "serve", and "[ADDR:]PORT" of "record ... --serve". Each
// refusal says in German what was expected, on standard error.
#include <QHostAddress>

#include <optional>
#include <string>

#include "liveview/live_port.h"

namespace movrant::cli {

// Without --bind the live view is reachable from this computer only;
// reaching a class takes --bind 0.0.0.0.
inline constexpr const char* kDefaultBind = "127.0.0.1";
inline constexpr quint16 kDefaultServePort = live::kDefaultLivePort;

struct ServeAddress {
    QHostAddress address{QString::fromLatin1(kDefaultBind)};
    quint16 port = kDefaultServePort;
};

// 0 to 65535; 0 takes a free port.
std::optional<quint16> ServePortValue(const std::string& text);

// An IPv4 or IPv6 address of this computer, or 0.0.0.0 for all of them.
std::optional<QHostAddress> BindAddressValue(const std::string& text);

// "PORT", "ADDR:PORT" or "[IPv6]:PORT".
std::optional<ServeAddress> ServeAddressValue(const std::string& text);

}  // namespace movrant::cli
