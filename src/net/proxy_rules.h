#pragma once
// Which proxy a request takes by the environment, read as curl reads it:
// https_proxy (or HTTPS_PROXY) for https, http_proxy for http, all_proxy (or
// ALL_PROXY) for either, and no_proxy (or NO_PROXY) naming the hosts that go
// direct. The program asks this before the system: Debian's Qt asks libproxy
// 0.4.18, which misreads a URL with "@" in its path (the rate package's has
// two) and then ignores no_proxy for it. No network code here.

#include <QString>
#include <optional>

namespace mirvola {

// The variables as the environment holds them (empty: not set).
struct ProxyEnvironment {
  QString https_proxy = {};  // https_proxy, else HTTPS_PROXY
  QString http_proxy = {};   // http_proxy only: a CGI server sets HTTP_PROXY from a request header
  QString all_proxy = {};    // all_proxy, else ALL_PROXY
  QString no_proxy = {};     // no_proxy, else NO_PROXY
};

// This process's environment.
ProxyEnvironment proxy_environment();

// Whether `no_proxy` exempts `host` on `port`. Entries are separated by commas
// or white space; "*" alone exempts every host; an entry names a host and the
// hosts below it ("example.com" and ".example.com" both exempt example.com and
// www.example.com, never badexample.com); an address is named whole (no
// ranges); "host:port" exempts that port only;
// an IPv6 address may stand in brackets. Host names compare without case and
// without a trailing dot.
bool exempt_from_proxy(const QString &no_proxy, const QString &host, int port);

struct ProxyServer {
  enum class Kind { Http, Socks5 };
  Kind kind = Kind::Http;
  QString host;
  int port = 1080;  // curl's default for a proxy given without one
  QString user;
  QString password;
};

// What the environment decides for a request.
struct ProxyChoice {
  enum class Route { AskSystem, Direct, Through };
  Route route = Route::AskSystem;
  ProxyServer proxy = {};  // for Through
};

// The environment's word on a request to `scheme`://`host`:`port`: direct when
// no_proxy names the host (whatever the system would say), the proxy a
// variable for the scheme gives, or nothing said (ask the system).
// A proxy URL without a scheme is an HTTP proxy; socks5 and socks5h are SOCKS
// proxies; any other scheme is one this program cannot speak, so the system
// is asked.
ProxyChoice proxy_for(const ProxyEnvironment &environment, const QString &scheme,
                      const QString &host, int port);

}  // namespace mirvola
