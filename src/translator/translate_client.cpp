#include "translator/translate_client.h"

#include "net/https_client.h"
#include "translator/translate_protocol.h"

namespace mirvola {

TranslateClient::TranslateClient(QUrl base, QString source, QString target)
    : base_(std::move(base)), source_(std::move(source)), target_(std::move(target)) {}

LanguageTable TranslateClient::supported_languages() const {
  return mirvola::supported_languages();
}

std::optional<QString> TranslateClient::translate(const QString &text, HttpsFetcher &fetcher,
                                                  std::chrono::milliseconds deadline) const {
  if (source_.isEmpty() || target_.isEmpty()) return std::nullopt;
  const QDeadlineTimer time_left(deadline, Qt::PreciseTimer);
  QString translation;
  for (const TextPiece &piece : split_for_translation(text)) {
    translation += piece.leading;
    if (!piece.body.isEmpty()) {
      const std::optional<QString> translated = translate_piece(piece.body, fetcher, time_left);
      if (!translated) return std::nullopt;
      translation += *translated;
    }
    translation += piece.trailing;
  }
  return translation;
}

std::optional<QString> TranslateClient::translate_piece(const QString &piece, HttpsFetcher &fetcher,
                                                        const QDeadlineTimer &deadline) const {
  if (deadline.hasExpired()) return std::nullopt;
  const TranslateRequest request = build_translate_request(base_, source_, target_, piece);
  FetchRequest fetch_request;
  fetch_request.url = request.url;
  fetch_request.post_body = request.body;
  fetch_request.content_type = request.content_type;
  fetch_request.deadline = std::chrono::milliseconds(deadline.remainingTime());
  const std::optional<FetchReply> reply = fetcher.fetch(fetch_request);
  if (!reply) return std::nullopt;
  return translation_in_reply(reply->http_status, reply->body);
}

}  // namespace mirvola
