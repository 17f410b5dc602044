// Why a request failed, and the line that says so. (How Qt's errors are
// sorted into these reasons is tested with the HTTPS client.)

#include "net/fetch_failure.h"

#include <gtest/gtest.h>

#include "shell/interface_languages.h"
#include "support/qt_printing.h"

namespace {

using mirvola::FetchFailure;

// The HTTP status alone decides: in these cases 200 and 302 give Unreadable, 404 and 503 give
// ServiceError.
TEST(FetchFailure, AWholeReplyThatIsNoAnswerIsAnErrorStatusOrUnreadable) {
  EXPECT_EQ(mirvola::failure_of_unusable_reply(200), FetchFailure::Unreadable);
  EXPECT_EQ(mirvola::failure_of_unusable_reply(302), FetchFailure::Unreadable);
  EXPECT_EQ(mirvola::failure_of_unusable_reply(404), FetchFailure::ServiceError);
  EXPECT_EQ(mirvola::failure_of_unusable_reply(503), FetchFailure::ServiceError);
}

TEST(FetchFailure, EveryReasonHasALineInEveryLanguageAndAnErrorNamesItsStatus) {
  // The walk starts at 0 and stops at the first value for which failure_name returns null, so
  // reasons need consecutive values and a name to be reached here.
  for (int value = 0; const char *name = mirvola::failure_name(FetchFailure(value)); ++value) {
    for (const QString &language : mirvola::interface_language_codes()) {
      const QString line = mirvola::failure_line(language, FetchFailure(value), 429);
      EXPECT_FALSE(line.isEmpty()) << name << " in " << language.toStdString();
      // A leftover percent sign would mean a placeholder such as %1 was not filled in. The status
      // 429 is passed for reasons that have no status too.
      EXPECT_FALSE(line.contains('%')) << name << " in " << language.toStdString();
    }
  }
  EXPECT_EQ(mirvola::failure_line("en", FetchFailure::ServiceError, 503),
            "The service answered with an error (HTTP 503).");
  EXPECT_EQ(mirvola::failure_line("ru", FetchFailure::ServiceError, 500),
            "Служба ответила ошибкой (HTTP 500).");
  // An unknown language code falls back to the English line.
  EXPECT_EQ(mirvola::failure_line("xx", FetchFailure::TimedOut),
            "The service did not answer in time.");
}

}  // namespace
