#include "support/closed_port.h"

#include <QTcpServer>

namespace mirvola::testing {

QUrl refusing_url() {
  // Bind a port, then close it: nothing listens there afterwards.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

}  // namespace mirvola::testing
