#pragma once
// The rate service as it really is: the published package's own files (the
// currency list and the rates of usd, eur and rub, as of 2026-09-29), served
// under the same layout as on the service's two hosts. Paths come from the
// product's protocol functions, so a test never spells them out.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "support/loopback_server.h"

namespace mirvola::test_support {

// A file of the package below v1/, e.g. "currencies.json" or "currencies/usd.json".
QByteArray rate_package_file(const QString &relative_path);

QByteArray real_currency_list();             // v1/currencies.json
QByteArray real_rates(const QString &code);  // v1/currencies/<code>.json
inline constexpr char kRealRatesDate[] = "2026-09-29";

// The package at `root` below the server's base URL: the CDN's layout for
// rate_package_path_on_cdn(), the mirror's for "". Unknown paths get the
// CDN's 404 page.
LoopbackServer::Handler serve_rate_package(const QByteArray &root);

// `server`'s base URL with `root` as its path, as ServiceEndpoints takes it.
QUrl rate_root_url(const LoopbackServer &server, const QByteArray &root);

}  // namespace mirvola::test_support
