#pragma once
// One request on a fetcher of its own, waited for in a local event loop: the
// tests of the fetcher itself ask single requests this way; the program
// always shares the window's fetcher and never waits.

#include <QEventLoop>
#include <optional>

#include "net/https_client.h"

namespace mirvola::test_support {

// Runs the event loop until `start` (given the callback) has reported.
template <typename T, typename Start>
Fetched<T> wait_for(Start start) {
  QEventLoop loop;
  std::optional<Fetched<T>> outcome;
  const auto pending = start([&](Fetched<T> result) {
    outcome = std::move(result);
    loop.quit();
  });
  if (!outcome) loop.exec();
  return std::move(*outcome);
}

// The reply as it came, or why there is none.
inline Fetched<FetchReply> fetch(const FetchRequest &request) {
  HttpsFetcher fetcher;
  return wait_for<FetchReply>(
      [&](HttpsFetcher::Done<FetchReply> done) { return fetcher.fetch(request, std::move(done)); });
}

}  // namespace mirvola::test_support
