#pragma once
// The translation client: the table of languages it accepts and the
// translation of a text from one of them into another, over HTTPS.

#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "translator/languages.h"

namespace mirvola {

class TranslateClient {
 public:
  // `base`: scheme, host and port of the service. Source and target are codes
  // from supported_languages(); a client made without them can only list languages.
  explicit TranslateClient(QUrl base, QString source = {}, QString target = {});

  LanguageTable supported_languages() const;

  // Long texts go out in pieces, one request after another; the white space
  // between pieces is kept as it stands. std::nullopt when any request fails.
  std::optional<QString> translate(const QString &text) const;

  static constexpr std::chrono::milliseconds kRequestDeadline{std::chrono::seconds(20)};

 private:
  std::optional<QString> translate_piece(const QString &piece) const;

  QUrl base_;
  QString source_;
  QString target_;
};

}  // namespace mirvola
