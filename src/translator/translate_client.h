#pragma once
// The translation client: the table of languages it accepts and the
// translation of a text from one of them into another, over HTTPS.

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

#include "net/fetch_failure.h"
#include "translator/languages.h"
#include "translator/translate_protocol.h"

namespace mirvola {

class HttpsFetcher;
class PendingFetch;

// A whole text's translation (with the language the service found, when it
// was asked to detect it), or why there is none.
using TranslateOutcome = Fetched<Translation>;

class TranslateClient {
 public:
  using Done = std::function<void(TranslateOutcome)>;

  // `base`: scheme, host and port of the service. Source and target are codes
  // from supported_languages() (the source may be kDetectLanguageCode); a
  // client made without them can only list languages. `interface_language`:
  // the code of the language the user reads the program in.
  explicit TranslateClient(QUrl base, QString source = {}, QString target = {},
                           QString interface_language = QStringLiteral("en"));

  LanguageTable supported_languages() const;

  // Long texts go out in pieces (at most kMaxTranslationPiece characters, and
  // no longer than a URL of kMaxGetUrlBytes takes), one request after another;
  // the white space between pieces is kept as it stands. `deadline` bounds all
  // the pieces together. The detected language is the first one a piece's
  // reply names. `done` is called once from the event loop, with the
  // translation or the first failure; dropping what this returns cancels the
  // rest. Needs a source and a target.
  [[nodiscard]] std::unique_ptr<PendingFetch> translate(const QString &text, HttpsFetcher &fetcher,
                                                        std::chrono::milliseconds deadline,
                                                        Done done) const;

 private:
  QUrl base_;
  QString source_;
  QString target_;
  QString interface_language_;
};

}  // namespace mirvola
