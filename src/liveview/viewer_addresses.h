#pragma once
// The addresses viewers type (or scan as a QR code) to reach a server bound
// to `bound`:`port`. A server bound to every interface is reached through
// each IPv4 address of the computer's network interfaces that are up, the
// local one last; a server bound to one address only through that.
#include <QHostAddress>
#include <QStringList>

namespace movrant::live {

QStringList ViewerAddresses(const QHostAddress& bound, quint16 port);

}  // namespace movrant::live
