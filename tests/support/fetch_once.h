#pragma once
// One request on a fetcher of its own: the tests of the fetcher itself ask
// single requests this way; the program always shares the window's fetcher.

#include <optional>

#include "net/https_client.h"

namespace mirvola::test_support {

inline std::optional<FetchReply> fetch(const FetchRequest &request) {
  HttpsFetcher fetcher;
  return fetcher.fetch(request);
}

}  // namespace mirvola::test_support
