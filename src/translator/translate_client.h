#pragma once
// The translation client: the table of languages it accepts and the
// translation of a text from one of them into another, over HTTPS.

#include <QDeadlineTimer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "translator/languages.h"

namespace mirvola {

class HttpsFetcher;

class TranslateClient {
 public:
  // `base`: scheme, host and port of the service. Source and target are codes
  // from supported_languages(); a client made without them can only list languages.
  explicit TranslateClient(QUrl base, QString source = {}, QString target = {});

  LanguageTable supported_languages() const;

  // Long texts go out in pieces, one request after another; the white space
  // between pieces is kept as it stands. `deadline` bounds all the pieces
  // together. std::nullopt when any request fails or the time is up.
  std::optional<QString> translate(const QString &text, HttpsFetcher &fetcher,
                                   std::chrono::milliseconds deadline) const;

 private:
  std::optional<QString> translate_piece(const QString &piece, HttpsFetcher &fetcher,
                                         const QDeadlineTimer &deadline) const;

  QUrl base_;
  QString source_;
  QString target_;
};

}  // namespace mirvola
