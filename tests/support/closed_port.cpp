#include "support/closed_port.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#else
#include <QTcpServer>
#endif

namespace mirvola::test_support {

namespace {

#if defined(Q_OS_UNIX)
// A socket that is bound but never listens: the kernel refuses every
// connection to its port, and no other socket can take the port while this
// one holds it. Kept for the whole process.
quint16 refusing_port() {
  static const quint16 port = [] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) qFatal("closed_port: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
      qFatal("closed_port: cannot bind a loopback port");
    }
    return ntohs(address.sin_port);  // fd stays open on purpose
  }();
  return port;
}
#else
// Elsewhere: a port that was free a moment ago. Another process may take it.
quint16 refusing_port() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}
#endif

}  // namespace

QUrl refusing_url() { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(refusing_port())); }

}  // namespace mirvola::test_support
