// main() for window tests: a QApplication on the offscreen platform, the
// program's own look, then the tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHostAddress>
#include <QNetworkProxyFactory>

#include "shell/run_ui.h"
#include "support/closed_port.h"

namespace {

// Tests never reach past this machine. A host that is not loopback (a test
// that left a service at its real address, say) goes to a proxy that refuses
// at once, so the request fails here instead of going out.
class LoopbackOnly : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
    const QString host = query.peerHostName();
    const QHostAddress address(host);
    if (host == u"localhost" || (!address.isNull() && address.isLoopback())) {
      return {QNetworkProxy::NoProxy};
    }
    const QUrl refusing = mirvola::test_support::refusing_url();
    return {QNetworkProxy(QNetworkProxy::HttpProxy, refusing.host(),
                          static_cast<quint16>(refusing.port()))};
  }
};

}  // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
  mirvola::set_up_application();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
