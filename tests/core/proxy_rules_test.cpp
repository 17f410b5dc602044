/*
 * Checks how the proxy for a request follows from the proxy settings and the target's scheme, host
 * and port. The first test feeds exempt_from_proxy one no_proxy list at a time; the others go
 * through proxy_for, which answers with a route and, for Route::Through, the proxy's details. The
 * settings are built in the tests as ProxyEnvironment values, and most rules are rows of a table,
 * so a new rule usually needs only a new row.
 */
#include "net/proxy_rules.h"

#include <gtest/gtest.h>

#include "net/service_endpoints.h"
#include "support/qt_printing.h"

namespace mirvola {
namespace {

// no_proxy as curl reads it.
TEST(NoProxy, NamesAHostAndTheHostsBelowIt) {
  struct Case {
    // Entries are separated by commas or spaces. The list ",," holds nothing but empty entries,
    // and these must not match every host as an empty suffix would.
    const char *no_proxy;
    // IPv6 hosts appear both bare and in brackets. The entry "::1" has to be read whole as an
    // address, not as a host followed by port 1.
    const char *host;
    int port;
    bool exempt;
  };
  const Case cases[] = {
      {"", "cdn.jsdelivr.net", 443, false},
      {"*", "cdn.jsdelivr.net", 443, true},
      {"localhost, *", "anything.example", 443, true},
      {"cdn.jsdelivr.net", "cdn.jsdelivr.net", 443, true},
      {"jsdelivr.net", "cdn.jsdelivr.net", 443, true},
      {".jsdelivr.net", "cdn.jsdelivr.net", 443, true},
      {".jsdelivr.net", "jsdelivr.net", 443, true},
      {"delivr.net", "cdn.jsdelivr.net", 443, false},
      {"cdn.jsdelivr.net", "jsdelivr.net", 443, false},
      {"CDN.JSDelivr.Net.", "cdn.jsdelivr.net", 443, true},
      {"example.com,pages.dev", "latest.currency-api.pages.dev", 443, true},
      {"example.com pages.dev", "latest.currency-api.pages.dev", 443, true},
      {"googleapis.com:443", "translate.googleapis.com", 443, true},
      {"googleapis.com:8443", "translate.googleapis.com", 443, false},
      {"127.0.0.1", "127.0.0.1", 8080, true},
      {"127.0.0.1:8080", "127.0.0.1", 8080, true},
      {"127.0.0.1:8081", "127.0.0.1", 8080, false},
      {"27.0.0.1", "127.0.0.1", 8080, false},
      {".0.0.1", "127.0.0.1", 8080, false},
      {"::1", "::1", 443, true},
      {"[::1]:443", "[::1]", 443, true},
      {"[::1]:80", "::1", 443, false},
      {",,", "cdn.jsdelivr.net", 443, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(
        exempt_from_proxy(QString::fromLatin1(c.no_proxy), QString::fromLatin1(c.host), c.port),
        c.exempt)
        << '"' << c.no_proxy << "\" for " << c.host << ':' << c.port;
  }
}

// Each of the program's hosts is exempted by its own entry, and a URL with
// "@" in its path (the rate package's) is read by its host alone.
TEST(ProxyFor, EachServiceHostTakesTheProxyOrGoesDirectByNoProxy) {
  const ServiceEndpoints real;
  const QUrl hosts[] = {real.rate_service, real.rate_mirror, real.translation_service};
  for (const QUrl &exempted : hosts) {
    // The exempted host stands second, after "localhost", so the list has to be read beyond its
    // first entry.
    const ProxyEnvironment environment{.https_proxy = "http://proxy.example:3128",
                                       .no_proxy = "localhost," + exempted.host()};
    for (const QUrl &url : hosts) {
      // port(443) gives 443 when the URL names no port of its own.
      const ProxyChoice choice = proxy_for(environment, url.scheme(), url.host(), url.port(443));
      // This compares whole URLs while no_proxy compares hosts, so the three services must have
      // different hosts. If two shared one, exempting the first would send the second Direct as
      // well and fail the branch below.
      if (url == exempted) {
        EXPECT_EQ(choice.route, ProxyChoice::Route::Direct) << url.toString().toStdString();
      } else {
        ASSERT_EQ(choice.route, ProxyChoice::Route::Through) << url.toString().toStdString();
        EXPECT_EQ(choice.proxy.host, "proxy.example");
        EXPECT_EQ(choice.proxy.port, 3128);
      }
    }
  }
}

// The rows fix the order of choice: no_proxy decides first, then the scheme's own variable, then
// all_proxy. AskSystem is the answer when none of them gives a usable proxy.
TEST(ProxyFor, TheSchemeChoosesTheVariable) {
  struct Case {
    const char *what;
    ProxyEnvironment environment;
    const char *scheme;
    ProxyChoice::Route route;
    // The defaults serve rows that expect no proxy; the loop leaves before comparing them.
    ProxyServer::Kind kind = ProxyServer::Kind::Http;
    const char *host = "";
    int port = 0;
  };
  using Route = ProxyChoice::Route;
  using Kind = ProxyServer::Kind;
  const Case cases[] = {
      {"nothing set: the system decides", {}, "https", Route::AskSystem},
      {"https_proxy for https",
       {.https_proxy = "http://p:8080"},
       "https",
       Route::Through,
       Kind::Http,
       "p",
       8080},
      {"https_proxy is not for http", {.https_proxy = "http://p:8080"}, "http", Route::AskSystem},
      {"http_proxy for http",
       {.http_proxy = "p:3128"},
       "http",
       Route::Through,
       Kind::Http,
       "p",
       3128},
      {"no port: curl's 1080",
       {.https_proxy = "p"},
       "https",
       Route::Through,
       Kind::Http,
       "p",
       1080},
      {"all_proxy when the scheme has none",
       {.all_proxy = "socks5h://s:9050"},
       "https",
       Route::Through,
       Kind::Socks5,
       "s",
       9050},
      {"the scheme's own before all_proxy",
       {.https_proxy = "http://p:1", .all_proxy = "socks5://s:2"},
       "https",
       Route::Through,
       Kind::Http,
       "p",
       1},
      {"a proxy this program cannot speak",
       {.https_proxy = "https://p:443"},
       "https",
       Route::AskSystem},
      {"no_proxy without a proxy still goes direct", {.no_proxy = "*"}, "https", Route::Direct},
  };
  for (const Case &c : cases) {
    const ProxyChoice choice = proxy_for(c.environment, c.scheme, "service.example", 443);
    ASSERT_EQ(choice.route, c.route) << c.what;
    if (c.route != Route::Through) continue;
    EXPECT_EQ(choice.proxy.kind, c.kind) << c.what;
    EXPECT_EQ(choice.proxy.host, c.host) << c.what;
    EXPECT_EQ(choice.proxy.port, c.port) << c.what;
  }
  // The login is cut out of the proxy's URL: "me:secret@p:8080" gives the user "me" and the
  // password "secret".
  const ProxyChoice with_user =
      proxy_for({.https_proxy = "http://me:secret@p:8080"}, "https", "service.example", 443);
  EXPECT_EQ(with_user.proxy.user, "me");
  EXPECT_EQ(with_user.proxy.password, "secret");
}

}  // namespace
}  // namespace mirvola
