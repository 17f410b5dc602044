#pragma once
// Waits of the real window: a press starts a request and returns at once, so
// a test that looks at the answer lets the event loop run until it is in.

#include <QTest>

#include "mirvola.h"

namespace mirvola::test_support {

// A conversion, a translation or the currency list still on its way.
inline bool waiting(const Mirvola &window) {
  return (window.currency_wait && window.currency_wait->waiting()) ||
         window.currency_list_request != nullptr ||
         (window.translation_wait && window.translation_wait->waiting());
}

// Runs the event loop until no tool of `window` waits any more (at most a
// minute, for a slow sanitized build). False when one still waits.
[[nodiscard]] inline bool settle(const Mirvola &window) {
  return QTest::qWaitFor([&] { return !waiting(window); }, 60'000);
}

}  // namespace mirvola::test_support
