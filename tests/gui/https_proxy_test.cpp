// HTTPS through the environment's proxy as the program meets it: an HTTP
// proxy stand-in on loopback that opens a CONNECT tunnel for whatever host it
// is asked for, always to the loopback HTTPS server. The services' real host
// names go only to the stand-in, never to a name lookup: nothing here leaves
// loopback.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "converters/rate_protocol.h"
#include "net/proxy_rules.h"
#include "net/service_endpoints.h"
#include "support/fetch_once.h"
#include "support/qt_printing.h"
#include "support/tls_server.h"
#include "translator/translate_protocol.h"

namespace mirvola {
namespace {

using namespace std::chrono_literals;
using test_support::fetch;
using test_support::ScopedTrustedCertificate;
using test_support::TlsLoopbackServer;

// An HTTP proxy in this thread that answers CONNECT only. It notes the
// "host:port" each one asks for and tunnels the bytes, untouched, to
// 127.0.0.1:`tunnel_to` whatever the host asked for.
class ConnectProxy {
 public:
  explicit ConnectProxy(quint16 tunnel_to) : tunnel_to_(tunnel_to) {
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
      while (QTcpSocket *client = server_.nextPendingConnection()) serve(client);
    });
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
  }

  QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()); }
  const QStringList &asked() const { return asked_; }
  void clear() { asked_.clear(); }

 private:
  void serve(QTcpSocket *client) {
    auto *service = new QTcpSocket(client);  // goes with the client's connection
    auto head = std::make_shared<QByteArray>();
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, service, head] {
      if (service->state() != QAbstractSocket::UnconnectedState) {
        service->write(client->readAll());
        return;
      }
      head->append(client->readAll());
      if (!head->contains("\r\n\r\n")) return;
      const QList<QByteArray> line = head->left(head->indexOf("\r\n")).split(' ');
      if (line.size() != 3 || line[0] != "CONNECT") {
        client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
        client->disconnectFromHost();
        return;
      }
      asked_.push_back(QString::fromLatin1(line[1]));
      service->connectToHost(QHostAddress::LocalHost, tunnel_to_);
    });
    QObject::connect(service, &QTcpSocket::connected, client,
                     [client] { client->write("HTTP/1.1 200 Connection established\r\n\r\n"); });
    QObject::connect(service, &QTcpSocket::readyRead, client,
                     [client, service] { client->write(service->readAll()); });
    QObject::connect(service, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    QObject::connect(service, &QTcpSocket::errorOccurred, client, &QTcpSocket::disconnectFromHost);
    QObject::connect(client, &QTcpSocket::disconnected, client, [client, service] {
      service->disconnectFromHost();
      client->deleteLater();
    });
  }

  QTcpServer server_;
  quint16 tunnel_to_;
  QStringList asked_;
};

// Every service host goes through https_proxy, and one that no_proxy names
// goes direct. A direct request to a real host would need a name lookup, so
// the exemptions that go direct are shown on 127.0.0.1, which needs none (a
// bare root has no /etc/hosts, so not even "localhost" resolves there); the
// real hosts show that whatever no_proxy does not name still takes the proxy.
// How names, suffixes, case and a trailing dot match is the core table's.
TEST(HttpsProxy, EachServiceHostTunnelsThroughTheProxyUnlessNoProxyNamesIt) {
  const ServiceEndpoints real;  // where the program sends its requests
  const std::vector<QUrl> service_urls = {
      service_url(real.rate_service, currency_list_path()),
      service_url(real.rate_mirror, currency_rates_path(QStringLiteral("usd"))),
      build_translate_request(real.translation_service, QStringLiteral("en"), QStringLiteral("de"),
                              QStringLiteral("en"), QStringLiteral("a b"))
          .url,
  };
  QStringList real_hosts;
  for (const QUrl &url : service_urls) real_hosts.push_back(url.host());
  ASSERT_EQ(real_hosts.size(), 3);

  // Its certificate names the real hosts too: the client checks it against
  // the host it asked for, through the tunnel as it would without one.
  TlsLoopbackServer service({}, real_hosts);
  service.reply_with("served", 200, "text/plain");
  const ScopedTrustedCertificate trusted(service.certificate_pem());
  ConnectProxy proxy(static_cast<quint16>(service.port()));
  const QString port = QString::number(service.port());
  const QUrl local(QStringLiteral("https://127.0.0.1:%1/v1/currencies.json").arg(port));

  struct Case {
    QUrl url;
    QString no_proxy;
    bool direct;
  };
  std::vector<Case> cases;
  for (const QUrl &url : service_urls) {
    const QString host = url.host();
    QStringList others = real_hosts;
    others.removeOne(host);
    cases.push_back({url, {}, false});
    cases.push_back({url, others.join(u','), false});  // the other services' exemptions
    cases.push_back({url, host + QStringLiteral(":8443"), false});
    cases.push_back({url, host.mid(1), false});  // a tail, not at a dot
  }
  cases.push_back({local, {}, false});
  cases.push_back({local, QStringLiteral("127.0.0.1:1"), false});
  cases.push_back({local, QStringLiteral("27.0.0.1"), false});  // a tail, not at a dot
  cases.push_back({local, QStringLiteral("127.0.0.1"), true});
  cases.push_back({local, QStringLiteral("127.0.0.1:") + port, true});
  cases.push_back({local, real_hosts.join(u' ') + QStringLiteral(" 127.0.0.1"), true});

  // Gone again however the test ends.
  struct Unset {
    ~Unset() {
      qunsetenv("https_proxy");
      qunsetenv("no_proxy");
    }
  } unset;
  qputenv("https_proxy", proxy.url());
  for (const Case &c : cases) {
    const std::string label = c.url.host().toStdString() + " no_proxy=" + c.no_proxy.toStdString();
    qputenv("no_proxy", c.no_proxy.toUtf8());
    proxy.clear();
    service.clear_requests();
    // A real host that went direct would be looked up: a fault in the rules
    // must fail here, not send the name out.
    if (c.url != local) {
      const ProxyChoice choice =
          proxy_for(proxy_environment(), c.url.scheme(), c.url.host(), c.url.port(443));
      ASSERT_TRUE(choice.route == ProxyChoice::Route::Through) << label << " would go direct";
    }
    const auto reply = fetch({.url = c.url, .deadline = 5s});
    ASSERT_TRUE(reply) << label;
    EXPECT_EQ(reply->body, "served") << label;
    // The request reached the service whole, tunnelled or not.
    ASSERT_EQ(service.requests().size(), 1u) << label;
    EXPECT_EQ(service.requests()[0].target,
              c.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString())
        << label;
    const QStringList expected =
        c.direct ? QStringList{}
                 : QStringList{c.url.host() + u':' + QString::number(c.url.port(443))};
    EXPECT_EQ(proxy.asked(), expected) << label;
  }
}

}  // namespace
}  // namespace mirvola
