// Why a request failed: Qt's errors sorted into what a user can act on, and
// the line that says so.

#include "net/fetch_failure.h"

#include <gtest/gtest.h>

#include "support/qt_printing.h"

namespace {

using mirvola::FetchFailure;

struct ErrorRow {
  const char *name;
  QNetworkReply::NetworkError error;
  FetchFailure failure;
};

const ErrorRow kErrors[] = {
    {"host not found", QNetworkReply::HostNotFoundError, FetchFailure::NoNetwork},
    {"no route", QNetworkReply::UnknownNetworkError, FetchFailure::NoNetwork},
    {"network down", QNetworkReply::TemporaryNetworkFailureError, FetchFailure::NoNetwork},
    {"refused", QNetworkReply::ConnectionRefusedError, FetchFailure::Refused},
    {"reset or closed", QNetworkReply::RemoteHostClosedError, FetchFailure::Refused},
    {"socket timeout", QNetworkReply::TimeoutError, FetchFailure::TimedOut},
    {"certificate", QNetworkReply::SslHandshakeFailedError, FetchFailure::Certificate},
    {"404", QNetworkReply::ContentNotFoundError, FetchFailure::ServiceError},
    {"500", QNetworkReply::InternalServerError, FetchFailure::ServiceError},
    {"503", QNetworkReply::ServiceUnavailableError, FetchFailure::ServiceError},
    {"other 4xx", QNetworkReply::UnknownContentError, FetchFailure::ServiceError},
    {"broken protocol", QNetworkReply::ProtocolFailure, FetchFailure::Unreadable},
    {"unsafe redirect", QNetworkReply::InsecureRedirectError, FetchFailure::Unreadable},
    {"our own abort", QNetworkReply::OperationCanceledError, FetchFailure::Unreadable},
};

TEST(FetchFailure, QtErrorsMeanWhatTheUserCanDo) {
  for (const ErrorRow &row : kErrors)
    EXPECT_EQ(mirvola::failure_of(row.error), row.failure) << row.name;
}

TEST(FetchFailure, AWholeReplyThatIsNoAnswerIsAnErrorStatusOrUnreadable) {
  EXPECT_EQ(mirvola::failure_of_unusable_reply(200), FetchFailure::Unreadable);
  EXPECT_EQ(mirvola::failure_of_unusable_reply(302), FetchFailure::Unreadable);
  EXPECT_EQ(mirvola::failure_of_unusable_reply(404), FetchFailure::ServiceError);
  EXPECT_EQ(mirvola::failure_of_unusable_reply(503), FetchFailure::ServiceError);
}

TEST(FetchFailure, EveryReasonHasALineInEveryLanguageAndAnErrorNamesItsStatus) {
  for (int value = 0; const char *name = mirvola::failure_name(FetchFailure(value)); ++value) {
    for (const char *language : {"en", "ru", "zh", "de", "fr", "uk"}) {
      const QString line =
          mirvola::failure_line(QString::fromLatin1(language), FetchFailure(value), 429);
      EXPECT_FALSE(line.isEmpty()) << name << " in " << language;
      EXPECT_FALSE(line.contains('%')) << name << " in " << language;
    }
  }
  EXPECT_EQ(mirvola::failure_line("en", FetchFailure::ServiceError, 503),
            "The service answered with an error (HTTP 503).");
  EXPECT_EQ(mirvola::failure_line("ru", FetchFailure::ServiceError, 500),
            "Служба ответила ошибкой (HTTP 500).");
  EXPECT_EQ(mirvola::failure_line("xx", FetchFailure::TimedOut),
            "The service did not answer in time.");
}

}  // namespace
