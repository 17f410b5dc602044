// TLS as the program meets it: a loopback HTTPS server whose certificate no
// authority signed, and an HTTPS server that sends the client on to plain HTTP.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

namespace {

using namespace std::chrono_literals;
using mirvola::test_support::fetch;
using mirvola::test_support::LoopbackServer;
using mirvola::test_support::ScopedTrustedCertificate;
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
  window.amount_entry->setText(amount);
  auto *button = window.amount_entry->parentWidget()->findChild<QPushButton *>();
  EXPECT_NE(button, nullptr);
  if (button) QTest::mouseClick(button, Qt::LeftButton);
  return window.result_label->text();
}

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

  EXPECT_EQ(window.curr_list, mirvola::currency_fallback_of(table(), "en"));
  EXPECT_EQ(convert(window, QStringLiteral("10")),
            mirvola::text_of(table(), "en", "conversion_error"));
  EXPECT_TRUE(server.requests().empty());
}

TEST(TlsCurrency, TrustedRateServiceIsUsed) {
  TlsLoopbackServer server(rate_service);
  ScopedTrustedCertificate trust(server.certificate_pem());
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));

  EXPECT_EQ(window.curr_list, (QStringList{"RUB - Russian Ruble", "USD - US Dollar"}));
  EXPECT_EQ(convert(window, QStringLiteral("10")), "Result: 915.0 RUB");
}

}  // namespace
