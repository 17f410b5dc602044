#pragma once
// The translation client: the table of languages it accepts and the
// translation of a text from one of them into another, over HTTPS.

#include <QDeadlineTimer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <variant>

#include "translator/languages.h"
#include "translator/translate_protocol.h"

namespace mirvola {

class HttpsFetcher;

using TranslationOutcome = std::variant<Translation, TranslationFailure>;

class TranslateClient {
 public:
  // `base`: scheme, host and port of the service. Source and target are codes
  // from supported_languages() (the source may be kDetectLanguageCode); a
  // client made without them can only list languages. `interface_language`:
  // the code of the language the user reads the program in.
  explicit TranslateClient(QUrl base, QString source = {}, QString target = {},
                           QString interface_language = QStringLiteral("en"));

  LanguageTable supported_languages() const;

  // Long texts go out in pieces (at most kMaxTranslationPiece characters, and
  // no longer than a URL of kMaxGetUrlBytes takes), one request after another;
  // the white space between pieces is kept as it stands. `deadline` bounds all the pieces
  // together. The detected language is the first one a piece's reply names.
  // A failure of any piece fails the whole text.
  TranslationOutcome translate(const QString &text, HttpsFetcher &fetcher,
                               std::chrono::milliseconds deadline) const;

 private:
  TranslationOutcome translate_piece(const QString &piece, HttpsFetcher &fetcher,
                                     const QDeadlineTimer &deadline) const;

  QUrl base_;
  QString source_;
  QString target_;
  QString interface_language_;
};

}  // namespace mirvola
