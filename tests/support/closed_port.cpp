#include "support/closed_port.h"

#include <QtGlobal>

#include "support/sockets.h"

namespace mirvola::test_support {

namespace {

// A socket that is bound but never listens: the kernel refuses every
// connection to its port, and no other socket can take the port while this
// one holds it. Kept for the whole process.
quint16 refusing_port() {
  static const quint16 port = [] {
    const NativeSocket fd = open_tcp_socket();
    if (fd == kNoSocket) qFatal("closed_port: no socket");
    sockaddr_in address = loopback_address();
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
      qFatal("closed_port: cannot bind a loopback port");
    }
    return ntohs(address.sin_port);  // fd stays open on purpose
  }();
  return port;
}

}  // namespace

QUrl refusing_url() { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(refusing_port())); }

}  // namespace mirvola::test_support
