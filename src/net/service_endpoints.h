#pragma once
// Where the outside services live: the one place their real hosts and paths
// are written. The program always uses these; tests, benchmarks and tools aim
// every one of them at loopback (tests/support/offline.h).

#include <QString>
#include <QUrl>

namespace mirvola {

// The rate service's data package: its path on the CDN host. The service's
// own mirror serves the same files at its root.
inline constexpr char kRatePackageOnCdn[] = "/npm/@fawazahmed0/currency-api@latest";

// Scheme, host, port and the root path that the program appends its paths to.
struct ServiceEndpoints {
  // The rate service's data package on its CDN, and the service's own mirror
  // of the same files, asked when the CDN fails or keeps its answer back.
  QUrl rate_service{QStringLiteral("https://cdn.jsdelivr.net") + QLatin1String(kRatePackageOnCdn)};
  QUrl rate_mirror{QStringLiteral("https://latest.currency-api.pages.dev")};
  QUrl translation_service{QStringLiteral("https://translate.googleapis.com")};
};

}  // namespace mirvola
