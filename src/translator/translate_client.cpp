#include "translator/translate_client.h"

#include "net/https_client.h"

namespace mirvola {

TranslateClient::TranslateClient(QUrl base, QString source, QString target,
                                 QString interface_language)
    : base_(std::move(base)),
      source_(std::move(source)),
      target_(std::move(target)),
      interface_language_(std::move(interface_language)) {}

LanguageTable TranslateClient::supported_languages() const {
  return mirvola::supported_languages();
}

TranslationOutcome TranslateClient::translate(const QString &text, HttpsFetcher &fetcher,
                                              std::chrono::milliseconds deadline) const {
  if (source_.isEmpty() || target_.isEmpty()) return TranslationFailure::Failed;
  const QDeadlineTimer time_left(deadline, Qt::PreciseTimer);
  // What the text may take of a URL: the rest of it is the same for every piece.
  const qsizetype url_room =
      kMaxGetUrlBytes -
      build_translate_request(base_, source_, target_, interface_language_, QString())
          .url.toEncoded()
          .size();
  Translation whole;
  for (const TextPiece &piece : split_for_translation(text, kMaxTranslationPiece, url_room)) {
    whole.text += piece.leading;
    if (!piece.body.isEmpty()) {
      TranslationOutcome outcome = translate_piece(piece.body, fetcher, time_left);
      const Translation *translated = std::get_if<Translation>(&outcome);
      if (!translated) return outcome;
      whole.text += translated->text;
      if (whole.detected_source.isEmpty()) whole.detected_source = translated->detected_source;
    }
    whole.text += piece.trailing;
  }
  return whole;
}

TranslationOutcome TranslateClient::translate_piece(const QString &piece, HttpsFetcher &fetcher,
                                                    const QDeadlineTimer &deadline) const {
  if (deadline.hasExpired()) return TranslationFailure::Failed;
  const TranslateRequest request =
      build_translate_request(base_, source_, target_, interface_language_, piece);
  FetchRequest fetch_request;
  fetch_request.url = request.url;
  fetch_request.user_agent = request.user_agent;
  // The text is in the request: it goes to the service's own address or nowhere.
  fetch_request.follow_redirects = false;
  fetch_request.deadline = std::chrono::milliseconds(deadline.remainingTime());
  const std::optional<FetchReply> reply = fetcher.fetch(fetch_request);
  if (!reply) return TranslationFailure::Failed;
  return read_translate_reply(reply->http_status, reply->redirect_to, reply->body);
}

}  // namespace mirvola
