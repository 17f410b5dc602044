/*
 * Turns a failure reason into its name and the name into the sentence a user reads, and sorts
 * replies that could not be used by their HTTP status.
 */
#include "net/fetch_failure.h"

#include "shell/interface_languages.h"

namespace mirvola {

const char *failure_name(FetchFailure failure) {
  switch (failure) {  // no default: a reason left out here is a compiler warning
    case FetchFailure::NoNetwork:
      return "no_network";
    case FetchFailure::Refused:
      return "refused";
    case FetchFailure::TimedOut:
      return "timed_out";
    case FetchFailure::ServiceError:
      return "service_error";
    case FetchFailure::Certificate:
      return "certificate";
    case FetchFailure::Unreadable:
      return "unreadable";
    case FetchFailure::RateLimited:
      return "rate_limited";
  }
  return nullptr;
}

// 400 and above is ServiceError; 399, 200 or 0 (no status) is Unreadable.
FetchFailure failure_of_unusable_reply(int http_status) {
  return http_status >= 400 ? FetchFailure::ServiceError : FetchFailure::Unreadable;
}

QString failure_line(const QString &language, FetchFailure failure, int http_status) {
  const QString line =
      ui_text(language, QStringLiteral("failure.") + QLatin1String(failure_name(failure)));
  // Only this reason's line takes a number; QString::arg logs a warning on text without a place
  // marker.
  return failure == FetchFailure::ServiceError ? line.arg(http_status) : line;
}

}  // namespace mirvola
