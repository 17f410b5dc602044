/*
 * Decides from environment variables whether a request goes direct, through a proxy, or is left to
 * the system. The variables are read into a plain struct first, and the decision works on that
 * struct alone, so it depends on nothing but its arguments. The exemption list is checked before a
 * proxy is chosen, and a proxy's text is parsed only once it has been picked. Both sides of a host
 * comparison pass through the same normalisation.
 */
#include "net/proxy_rules.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace mirvola {

namespace {

// The first of `names` that is set and not empty.
QString first_set(std::initializer_list<const char *> names) {
  for (const char *name : names) {
    // Trimming comes before the test, so a variable holding only blanks counts as unset and the
    // next name is tried.
    const QString value = qEnvironmentVariable(name).trimmed();
    if (!value.isEmpty()) return value;
  }
  return {};
}

// A host as no_proxy compares it: lower case, no brackets, no trailing dot.
QString plain_host(QString host) {
  host = host.toLower();
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  while (host.endsWith(u'.')) host.chop(1);
  return host;
}

// An address written out (1.2.3.4, or IPv6 with its colons): no_proxy names
// it whole, never by a suffix.
bool is_address(const QString &host) {
  if (host.contains(u':')) return true;
  // Digits and dots alone are enough; the four parts and their ranges are not checked.
  return std::all_of(host.begin(), host.end(),
                     [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
}

struct Entry {
  QString host;
  int port = -1;  // -1: any
};

// One entry of no_proxy: "host", ".host", "host:port", "[v6]:port" or a bare v6 address.
Entry read_entry(const QString &text) {
  Entry entry;
  QString host = text;
  if (host.startsWith(u'[')) {
    const qsizetype close = host.indexOf(u']');
    if (close > 0 && host.mid(close + 1).startsWith(u':')) {
      entry.port = host.mid(close + 2).toInt();
    }
    // Keeps the closing bracket, because plain_host strips brackets only as a pair: "[::1]:8080"
    // gives port 8080 and "[::1]", then "::1".
    host = host.left(close < 0 ? host.size() : close + 1);
  } else if (host.count(u':') == 1) {
    const qsizetype colon = host.indexOf(u':');
    bool number = false;
    const int port = host.mid(colon + 1).toInt(&number);
    if (number) entry.port = port;
    host = host.left(colon);
  }
  while (host.startsWith(u'.')) host.remove(0, 1);
  entry.host = plain_host(host);
  return entry;
}

std::optional<ProxyServer> read_proxy(const QString &text) {
  // Without a scheme in front, QUrl would take the "proxy.lan" of "proxy.lan:3128" for the scheme.
  const QUrl url(text.contains(QStringLiteral("://")) ? text : QStringLiteral("http://") + text);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  ProxyServer proxy;
  if (scheme == u"http") {
    proxy.kind = ProxyServer::Kind::Http;
  } else if (scheme == u"socks5" || scheme == u"socks5h") {
    proxy.kind = ProxyServer::Kind::Socks5;
  } else {
    return std::nullopt;
  }
  proxy.host = url.host();
  proxy.port = url.port(1080);
  proxy.user = url.userName();
  proxy.password = url.password();
  return proxy;
}

}  // namespace

ProxyEnvironment proxy_environment() {
  return {.https_proxy = first_set({"https_proxy", "HTTPS_PROXY"}),
          .http_proxy = first_set({"http_proxy"}),
          .all_proxy = first_set({"all_proxy", "ALL_PROXY"}),
          .no_proxy = first_set({"no_proxy", "NO_PROXY"})};
}

bool exempt_from_proxy(const QString &no_proxy, const QString &host, int port) {
  const QString wanted = plain_host(host);
  static const QRegularExpression kSeparators(QStringLiteral("[,\\s]+"));
  for (const QString &text : no_proxy.split(kSeparators, Qt::SkipEmptyParts)) {
    if (text == u"*") return true;
    const Entry entry = read_entry(text);
    if (entry.host.isEmpty() || (entry.port >= 0 && entry.port != port)) continue;
    if (wanted == entry.host) return true;
    if (!is_address(wanted) && wanted.endsWith(u'.' + entry.host)) return true;
  }
  return false;
}

ProxyChoice proxy_for(const ProxyEnvironment &environment, const QString &scheme,
                      const QString &host, int port) {
  if (exempt_from_proxy(environment.no_proxy, host, port)) return {ProxyChoice::Route::Direct};
  QString given = scheme.compare(u"https", Qt::CaseInsensitive) == 0  ? environment.https_proxy
                  : scheme.compare(u"http", Qt::CaseInsensitive) == 0 ? environment.http_proxy
                                                                      : QString();
  // Reached for an unset variable as well as for a scheme other than http and https.
  if (given.isEmpty()) given = environment.all_proxy;
  if (given.isEmpty()) return {};
  const std::optional<ProxyServer> proxy = read_proxy(given);
  // A value that is set but unusable leaves the choice to the system; all_proxy is not tried in
  // its place.
  if (!proxy) return {};
  return {ProxyChoice::Route::Through, *proxy};
}

}  // namespace mirvola
