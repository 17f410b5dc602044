#pragma once
// Why a request brought no answer, and how that reads under a tool's error
// text. The reasons are what a user can act on: check the network, wait, or
// give up. No network code runs here; only Qt's error codes are read.

#include <QNetworkReply>
#include <QString>

namespace mirvola {

// A new reason is one more value here and one more row in kFailureTexts
// (fetch_failure.cpp); whoever judges a reply may then give it.
enum class FetchFailure {
  NoNetwork,     // no route, no name lookup, host not found
  Refused,       // the connection refused, reset or closed early
  TimedOut,      // no answer within the time limit
  ServiceError,  // the service answered with an HTTP error status
  Certificate,   // the certificate could not be verified
  Unreadable,    // a reply came, but it is not what was asked for
  RateLimited,   // the service refuses for now: too many requests from here
};

// The reason for a reply that ended with `error`. An error Qt gives for an
// HTTP status is a ServiceError.
FetchFailure failure_of(QNetworkReply::NetworkError error);

// Why a whole reply is no answer: an error status says the service refused,
// otherwise its body could not be read.
FetchFailure failure_of_unusable_reply(int http_status);

// The line under the error text that says why, in `language` (English for a
// language outside the table). `http_status` is named in a ServiceError's line.
QString failure_line(const QString &language, FetchFailure failure, int http_status = 0);

}  // namespace mirvola
