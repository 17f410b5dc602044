#include "support/offline.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>

#include "support/closed_port.h"

namespace mirvola::test_support {

namespace {

class LoopbackOnly : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
    const QString host = query.peerHostName();
    const QHostAddress address(host);
    if (host == u"localhost" || (!address.isNull() && address.isLoopback())) {
      return {QNetworkProxy::NoProxy};
    }
    const QUrl refusing = refusing_url();
    return {QNetworkProxy(QNetworkProxy::HttpProxy, refusing.host(),
                          static_cast<quint16>(refusing.port()))};
  }
};

}  // namespace

// A host added to ServiceEndpoints is aimed at loopback below, or this stops
// the build: left out, it would keep its real address in every test.
static_assert(sizeof(ServiceEndpoints) == 3 * sizeof(QUrl),
              "offline_endpoints() aims every host of ServiceEndpoints at loopback");

ServiceEndpoints offline_endpoints(const ServedHosts &served) {
  install_loopback_only_proxy();
  const auto or_refusing = [](const QUrl &url) { return url.isEmpty() ? refusing_url() : url; };
  return {.rate_service = or_refusing(served.rate_service),
          .rate_mirror = or_refusing(served.rate_mirror),
          .translation_service = or_refusing(served.translation_service)};
}

void install_loopback_only_proxy() {
  // Qt takes the factory over and keeps it for the process.
  static const bool installed = [] {
    // The window asks the environment's proxies before this factory: none of
    // them may take a test's request elsewhere (a test of them sets its own).
    for (const char *name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      qunsetenv(name);
    }
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
    return true;
  }();
  (void)installed;
}

}  // namespace mirvola::test_support
