#pragma once
// What keeps a test, a benchmark or a tool on this machine: endpoints that aim
// every outside service at loopback, and a proxy that refuses any other host.

#include <QUrl>

#include "net/service_endpoints.h"

namespace mirvola::test_support {

// The services a program plays itself on loopback; each one left out refuses.
// The initializers let a caller name only the ones it serves.
struct ServedHosts {
  QUrl rate_service = {};
  QUrl rate_mirror = {};
  QUrl translation_service = {};
};

// Every host of ServiceEndpoints at loopback: `served` where given, elsewhere
// an address that refuses at once. Also installs the loopback-only proxy.
ServiceEndpoints offline_endpoints(const ServedHosts &served = {});

// From now on, for the whole process, a request to a host that is not
// loopback (a service left at its real address, say) goes to a proxy that
// refuses at once, so it fails here instead of going out. Calling it again
// changes nothing.
void install_loopback_only_proxy();

}  // namespace mirvola::test_support
