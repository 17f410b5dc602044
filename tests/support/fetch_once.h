#pragma once
// One request on a fetcher of its own, waited for in a local event loop: the
// tests of the fetcher itself ask single requests this way; the program
// always shares the window's fetcher and never waits.

#include <QEventLoop>
#include <optional>

#include "net/https_client.h"

namespace mirvola::test_support {

// Runs the event loop until `start` (given the callback) has reported.
template <typename Start>
FetchOutcome wait_for_outcome(Start start) {
  QEventLoop loop;
  std::optional<FetchOutcome> outcome;
  const auto pending = start([&](FetchOutcome result) {
    outcome = std::move(result);
    loop.quit();
  });
  if (!outcome) loop.exec();
  return std::move(*outcome);
}

inline FetchOutcome fetch_outcome(const FetchRequest &request, HttpsFetcher::Judge judge = {}) {
  HttpsFetcher fetcher;
  return wait_for_outcome(
      [&](HttpsFetcher::Done done) { return fetcher.fetch(request, std::move(done), judge); });
}

inline std::optional<FetchReply> fetch(const FetchRequest &request) {
  return fetch_outcome(request).reply;
}

}  // namespace mirvola::test_support
