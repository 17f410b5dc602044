// What keeps every test, benchmark and tool on this machine: endpoints with
// every host on loopback, and a proxy that refuses any other host.

#include "support/offline.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkProxyFactory>

#include "support/closed_port.h"
#include "support/qt_printing.h"

namespace {

using mirvola::test_support::offline_endpoints;
using mirvola::test_support::refusing_url;

bool on_loopback(const QUrl &url) { return QHostAddress(url.host()).isLoopback(); }

TEST(OfflineEndpoints, EveryHostRefusesOnLoopbackUnlessServed) {
  const mirvola::ServiceEndpoints offline = offline_endpoints();
  for (const QUrl &url : {offline.rate_service, offline.rate_mirror, offline.translation_service})
    EXPECT_EQ(url.toString(), refusing_url().toString());

  const QUrl served(QStringLiteral("http://127.0.0.1:8080/package"));
  const mirvola::ServiceEndpoints one = offline_endpoints({.rate_mirror = served});
  EXPECT_EQ(one.rate_mirror.toString(), served.toString());
  EXPECT_TRUE(on_loopback(one.rate_service));
  EXPECT_TRUE(on_loopback(one.translation_service));
}

// A service left at its real address goes to the refusing proxy, loopback
// goes straight.
TEST(OfflineEndpoints, OnlyLoopbackGoesOutWithoutTheRefusingProxy) {
  offline_endpoints();
  const mirvola::ServiceEndpoints real;
  for (const QUrl &url : {real.rate_service, real.rate_mirror, real.translation_service}) {
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    ASSERT_EQ(proxies.size(), 1) << url.toString().toStdString();
    EXPECT_EQ(proxies.first().type(), QNetworkProxy::HttpProxy) << url.toString().toStdString();
    EXPECT_EQ(proxies.first().hostName(), refusing_url().host());
    EXPECT_EQ(proxies.first().port(), refusing_url().port());
  }
  for (const char *local : {"http://127.0.0.1:9/", "https://localhost/", "http://[::1]:9/"}) {
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(QString::fromLatin1(local))));
    ASSERT_EQ(proxies.size(), 1) << local;
    EXPECT_EQ(proxies.first().type(), QNetworkProxy::NoProxy) << local;
  }
}

}  // namespace
