// TLS as the program meets it: a loopback HTTPS server whose certificate no
// authority signed, an HTTPS server that sends the client on to plain HTTP,
// and one that offers HTTP/2.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/pem.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <chrono>
#include <string>

#include "converters/rate_protocol.h"
#include "mirvola.h"
#include "net/https_client.h"
#include "support/fetch_once.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/tls_server.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using namespace std::chrono_literals;
using mirvola::test_support::fetch;
using mirvola::test_support::LoopbackServer;
using mirvola::test_support::ScopedTrustedCertificate;
using mirvola::test_support::settle;
using mirvola::test_support::TlsLoopbackServer;

QUrl at(const QUrl &base, const QString &path) {
  QUrl url = base;
  url.setPath(path);
  return url;
}

const mirvola::TextTable &table() {
  static const mirvola::TextTable table = mirvola::build_text_table();
  return table;
}

// A rate service that knows US dollars and roubles.
void rate_service(const httplib::Request &request, httplib::Response &response) {
  if (request.target == mirvola::currency_list_path().toStdString()) {
    response.set_content(R"({"usd": "US Dollar", "rub": "Russian Ruble"})", "application/json");
  } else if (request.target == mirvola::currency_rates_path(QStringLiteral("usd")).toStdString()) {
    response.set_content(R"({"date": "2024-03-01", "usd": {"rub": 91.5}})", "application/json");
  } else {
    response.status = 404;
  }
}

QString convert(Mirvola &window, const QString &amount) {
  named<QLineEdit>(window, "amount_entry")->setText(amount);
  auto *button =
      named<QLineEdit>(window, "amount_entry")->parentWidget()->findChild<QPushButton *>();
  EXPECT_NE(button, nullptr);
  if (button) QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(settle(window));
  return named<QLabel>(window, "result_label")->text();
}

QByteArray private_key_pem(EVP_PKEY *key) {
  BIO *memory = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(memory, key, nullptr, nullptr, 0, nullptr, nullptr);
  char *data = nullptr;
  const long size = BIO_get_mem_data(memory, &data);
  QByteArray pem(data, static_cast<qsizetype>(size));
  BIO_free(memory);
  return pem;
}

// An HTTPS server in this thread that offers HTTP/2 first and HTTP/1.1 after
// it, and notes which one each connection agreed on. It answers in HTTP/1.1.
class Http2OfferingServer {
 public:
  Http2OfferingServer() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificate_.pem()));
    tls.setPrivateKey(QSslKey(private_key_pem(certificate_.key()), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls.setAllowedNextProtocols(
        {QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
    server_.setSslConfiguration(tls);
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
      while (auto *socket = qobject_cast<QSslSocket *>(server_.nextPendingConnection())) {
        agreed_.push_back(socket->sslConfiguration().nextNegotiatedProtocol());
        QObject::connect(socket, &QSslSocket::readyRead, socket, [socket] {
          socket->readAll();
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
          socket->disconnectFromHost();
        });
      }
    });
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
  }

  QUrl url() const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1/x").arg(server_.serverPort()));
  }
  QByteArray certificate_pem() const { return certificate_.pem(); }
  const std::vector<QByteArray> &agreed() const { return agreed_; }

 private:
  mirvola::test_support::SelfSignedCertificate certificate_;
  QSslServer server_;
  std::vector<QByteArray> agreed_;
};

TEST(Tls, UntrustedCertificateGivesNoReplyAndSendsNothing) {
  TlsLoopbackServer server;
  server.reply_with("secret");
  const QUrl url = at(server.base_url(), QStringLiteral("/list.json"));

  EXPECT_FALSE(fetch({.url = url, .deadline = 5s}));
  EXPECT_TRUE(server.requests().empty());

  {
    // The same server answers once its certificate is trusted: what failed
    // above was the certificate, not the server.
    ScopedTrustedCertificate trust(server.certificate_pem());
    const auto reply = fetch({.url = url, .deadline = 5s});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->http_status, 200);
    EXPECT_EQ(reply->body, "secret");
  }

  const auto seen = server.requests().size();
  EXPECT_FALSE(fetch({.url = url, .deadline = 5s}));
  EXPECT_EQ(server.requests().size(), seen);
}

// Qt's HTTP/2 joins repeated header values in time that grows with the square
// of their count, and lets frame floods grow memory; HTTP/1.1's parsing is
// bounded. So no request of ours may agree on HTTP/2, even where it is offered.
TEST(Tls, EveryRequestSpeaksHttp1WhereTheServerOffersHttp2) {
  Http2OfferingServer server;
  ScopedTrustedCertificate trust(server.certificate_pem());

  // The server does agree on HTTP/2 with a client that asks for it.
  QSslSocket offering_client;
  QSslConfiguration asks_for_http2 = QSslConfiguration::defaultConfiguration();
  asks_for_http2.setAllowedNextProtocols({QSslConfiguration::ALPNProtocolHTTP2});
  offering_client.setSslConfiguration(asks_for_http2);
  offering_client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.url().port());
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.agreed().size() == 1; }, 10'000));
  EXPECT_EQ(server.agreed()[0], QSslConfiguration::ALPNProtocolHTTP2);
  offering_client.abort();

  const auto reply = fetch({.url = server.url(), .deadline = 10s});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "ok");
  ASSERT_EQ(server.agreed().size(), 2u);
  EXPECT_NE(server.agreed()[1], QSslConfiguration::ALPNProtocolHTTP2);
}

TEST(Tls, RedirectFromHttpsToPlainHttpIsRefused) {
  LoopbackServer plain;
  plain.reply_with("plain body");
  const std::string plain_target = plain.base_url().toString().toStdString() + "/rates.json";

  TlsLoopbackServer secure([&](const httplib::Request &request, httplib::Response &response) {
    if (request.path == "/to-plain") {
      response.set_redirect(plain_target);
    } else if (request.path == "/to-secure") {
      response.set_redirect("/rates.json");
    } else {
      response.set_content("secure body", "application/json");
    }
  });
  ScopedTrustedCertificate trust(secure.certificate_pem());

  // A redirect that stays on HTTPS is followed...
  const auto kept =
      fetch({.url = at(secure.base_url(), QStringLiteral("/to-secure")), .deadline = 5s});
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->body, "secure body");

  // ...one that drops to plain HTTP ends the fetch before it gets there.
  EXPECT_FALSE(fetch({.url = at(secure.base_url(), QStringLiteral("/to-plain")), .deadline = 5s}));
  EXPECT_TRUE(plain.requests().empty());
}

TEST(TlsCurrency, UntrustedRateServiceGivesFallbackListAndConversionError) {
  TlsLoopbackServer server(rate_service);
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));
  ASSERT_TRUE(settle(window));

  EXPECT_EQ(window.curr_list, mirvola::currency_fallback_of(table(), "en"));
  EXPECT_EQ(convert(window, QStringLiteral("10")),
            mirvola::text_of(table(), "en", "conversion_error"));
  EXPECT_TRUE(server.requests().empty());
}

TEST(TlsCurrency, TrustedRateServiceIsUsed) {
  TlsLoopbackServer server(rate_service);
  ScopedTrustedCertificate trust(server.certificate_pem());
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));
  ASSERT_TRUE(settle(window));

  EXPECT_EQ(window.curr_list, (QStringList{"RUB - Russian Ruble", "USD - US Dollar"}));
  EXPECT_EQ(convert(window, QStringLiteral("10")), "Result: 915.0 RUB");
}

}  // namespace
