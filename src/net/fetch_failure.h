#pragma once
// Why a request brought no answer, and how that reads under a tool's error
// text. The reasons are what a user can act on: check the network, wait, or
// give up. No network code runs here: the HTTPS client sorts Qt's errors into
// these reasons (failure_of in https_client.h).

#include <QString>
#include <QStringList>
#include <utility>
#include <variant>

namespace mirvola {

// A new reason is one more value here, its name in failure_name (the compiler
// asks for it) and its line, "failure.<name>", in every language file (a test
// asks for it); whoever judges a reply may then give it. The values count
// up from 0 without a gap.
enum class FetchFailure {
  NoNetwork,     // no route, no name lookup, host not found
  Refused,       // the connection refused, reset or closed early
  TimedOut,      // no answer within the time limit
  ServiceError,  // the service answered with an HTTP error status
  Certificate,   // the certificate could not be verified
  Unreadable,    // a reply came, but it is not what was asked for
  RateLimited,   // the service refuses for now: too many requests from here
};

// Why a request brought no answer, with the HTTP status it came with, if any.
struct FetchError {
  FetchFailure failure = FetchFailure::Unreadable;
  int http_status = 0;
};

// What a request yields: the value read from its answer, or why there is none.
// A reply is read once, by whoever judges it, and what that read is the value.
template <typename T>
class Fetched {
 public:
  Fetched(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Fetched(FetchError error) : state_(std::in_place_index<1>, error) {}
  Fetched(FetchFailure failure) : Fetched(FetchError{failure}) {}

  explicit operator bool() const { return state_.index() == 0; }
  T &operator*() { return std::get<0>(state_); }
  const T &operator*() const { return std::get<0>(state_); }
  T *operator->() { return &std::get<0>(state_); }
  const T *operator->() const { return &std::get<0>(state_); }
  // Only when there is no value.
  const FetchError &error() const { return std::get<1>(state_); }

 private:
  std::variant<T, FetchError> state_;
};

// Why a whole reply is no answer: an error status says the service refused,
// otherwise its body could not be read.
FetchFailure failure_of_unusable_reply(int http_status);

// A reason's name ("timed_out"), its line's key in the language files being
// "failure.<name>"; nullptr for a value past the last.
const char *failure_name(FetchFailure failure);

// The line under the error text that says why, in `language` (English for a
// code that is no interface language). `http_status` is named in a ServiceError's line.
QString failure_line(const QString &language, FetchFailure failure, int http_status = 0);

}  // namespace mirvola
