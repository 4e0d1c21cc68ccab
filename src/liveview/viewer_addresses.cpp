/*
 * Turns the server's bound address and port into URLs a viewer can open: the bound address alone,
 * or, when bound to every interface, each IPv4 address of interfaces that are up, running and not
 * loopback, then the local host.
 */
#include "liveview/viewer_addresses.h"

#include <QNetworkInterface>

namespace movrant::live {
namespace {

QString Url(const QHostAddress& address, quint16 port) {
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                             : address.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(port);
}

}  // namespace

QStringList ViewerAddresses(const QHostAddress& bound, quint16 port) {
    const bool everywhere = bound == QHostAddress(QHostAddress::AnyIPv4) || bound == QHostAddress(QHostAddress::Any) ||
                            bound == QHostAddress(QHostAddress::AnyIPv6);
    if (!everywhere) return {Url(bound, port)};
    QStringList urls;
    for (const QNetworkInterface& netInterface : QNetworkInterface::allInterfaces()) {
        const auto flags = netInterface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : netInterface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) urls << Url(entry.ip(), port);
        }
    }
    // Added after the interface addresses even when none were found, so this list always holds at
    // least one URL.
    urls << Url(QHostAddress(QHostAddress::LocalHost), port);
    return urls;
}

}  // namespace movrant::live
