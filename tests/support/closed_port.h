#pragma once
// A loopback address where nothing listens: connections are refused at once.
// Tests, benchmarks and tools point the outside services at it.

#include <QUrl>

namespace mirvola::test_support {

QUrl refusing_url();

}  // namespace mirvola::test_support
