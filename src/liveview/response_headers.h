#pragma once
// The headers every answer of the live server carries, whoever writes it:
// the page may load script and style only from this server, browsers take
// every file as the type it is sent as, nothing is kept in a cache (the
// values are live), and every connection serves one request.
#include <QByteArray>
#include <utility>

namespace movrant::live {

inline const std::pair<QByteArray, QByteArray> kResponseHeaders[] = {
    {"Content-Security-Policy", "default-src 'self'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Cache-Control", "no-store"},
    {"Connection", "close"},
};

}  // namespace movrant::live
