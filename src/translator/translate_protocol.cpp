#include "translator/translate_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>

#include "net/service_url.h"

namespace mirvola {

TranslateRequest build_translate_request(const QUrl &base, const QString &source,
                                         const QString &target, const QString &text) {
  QUrl url = service_url(base, "/translate_a/single");
  const QByteArray query = "client=gtx&sl=" + QUrl::toPercentEncoding(source) +
                           "&tl=" + QUrl::toPercentEncoding(target) + "&dt=t";
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);

  return {url, "q=" + QUrl::toPercentEncoding(text),
          "application/x-www-form-urlencoded;charset=UTF-8"};
}

std::optional<QString> parse_translate_reply(const QByteArray &body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  const QJsonValue segments = document.array().at(0);
  if (!segments.isArray()) return std::nullopt;

  // Segments without a leading string (transliteration rows and the like) carry no translation.
  std::optional<QString> translation;
  for (const QJsonValue &segment : segments.toArray()) {
    const QJsonValue first = segment.toArray().at(0);
    if (!first.isString()) continue;
    translation = translation.value_or(QString()) + first.toString();
  }
  return translation;
}

std::optional<QString> translation_in_reply(int http_status, const QByteArray &body) {
  if (http_status != 200) return std::nullopt;
  return parse_translate_reply(body);
}

namespace {

bool is_space(QChar c) { return c.isSpace(); }  // every Unicode space lies in the BMP

// Terminators that end a sentence only before white space ("3.5", "e.g.x" stay whole).
bool ends_sentence_before_space(QChar c) {
  return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
         c == QChar(0x2026) /* … */ || c == QChar(0x061F) /* ؟ */ || c == QChar(0x0964) /* । */;
}

// Full-width terminators that end a sentence wherever they stand.
bool ends_sentence_anywhere(QChar c) {
  return c == QChar(0x3002) /* 。 */ || c == QChar(0xFF01) /* ！ */ || c == QChar(0xFF1F) /* ？ */;
}

bool is_line_break(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) ||
         c == QChar(0x2029);
}

// Where to end a piece that starts at `start` (a non-space) and may reach `limit`
// (exclusive, below the text's end). Always after `start`.
qsizetype cut_point(const QString &text, qsizetype start, qsizetype limit) {
  for (qsizetype cut = limit; cut > start + 1; --cut) {
    const QChar before = text[cut - 1];
    const QChar after = text[cut];
    if (ends_sentence_anywhere(before) || is_line_break(after) ||
        (ends_sentence_before_space(before) && is_space(after))) {
      return cut;
    }
  }
  for (qsizetype cut = limit; cut > start; --cut) {
    if (is_space(text[cut])) return cut;
  }
  if (text[limit - 1].isHighSurrogate() && limit - 1 > start) return limit - 1;
  return limit;
}

}  // namespace

std::vector<TextPiece> split_for_translation(const QString &text, qsizetype max_length) {
  max_length = std::max<qsizetype>(max_length, 2);  // room for one surrogate pair
  std::vector<TextPiece> pieces;
  qsizetype position = 0;
  do {
    TextPiece piece;
    const qsizetype body_start =
        std::find_if_not(text.begin() + position, text.end(), is_space) - text.begin();
    piece.leading = text.sliced(position, body_start - position);

    qsizetype end = text.size();
    if (end - body_start > max_length) end = cut_point(text, body_start, body_start + max_length);
    qsizetype body_end = end;
    while (body_end > body_start && is_space(text[body_end - 1])) --body_end;
    piece.body = text.sliced(body_start, body_end - body_start);
    piece.trailing = text.sliced(body_end, end - body_end);

    pieces.push_back(std::move(piece));
    position = end;
  } while (position < text.size());
  return pieces;
}

}  // namespace mirvola
