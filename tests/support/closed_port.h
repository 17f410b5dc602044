#pragma once
// A loopback address where nothing listens: connections are refused at once.
// offline_endpoints() (support/offline.h) aims every outside service at it.

#include <QUrl>

namespace mirvola::test_support {

QUrl refusing_url();

}  // namespace mirvola::test_support
