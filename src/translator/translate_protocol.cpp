#include "translator/translate_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <iterator>

#include "net/service_url.h"

namespace mirvola {

QString service_interface_language(const QString &interface_language) {
  // The service knows Chinese only with its script's region; the other
  // interface languages' codes are its own.
  if (interface_language == u"zh") return QStringLiteral("zh-CN");
  return interface_language;
}

TranslateRequest build_translate_request(const QUrl &base, const QString &source,
                                         const QString &target, const QString &interface_language,
                                         const QString &text) {
  const QByteArray query = "client=gtx&ie=UTF-8&oe=UTF-8&hl=" +
                           QUrl::toPercentEncoding(service_interface_language(interface_language)) +
                           "&sl=" + QUrl::toPercentEncoding(source) +
                           "&tl=" + QUrl::toPercentEncoding(target) +
                           "&dt=t&q=" + QUrl::toPercentEncoding(text);
  QUrl url = service_url(base, "/translate_a/single");
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return {url, kTranslateUserAgent};
}

qsizetype percent_encoded_size(QStringView text) {
  qsizetype size = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    const bool unreserved = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                            (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'.' ||
                            unit == u'_' || unit == u'~';
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      size += 12;  // four UTF-8 bytes
      ++i;
      continue;
    }
    // "%XX" for every UTF-8 byte; a lone surrogate goes as U+FFFD, three bytes.
    size += unreserved ? 1 : unit < 0x80 ? 3 : unit < 0x800 ? 6 : 9;
  }
  return size;
}

std::optional<Translation> parse_translate_reply(const QByteArray &body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  const QJsonArray reply = document.array();
  const QJsonValue segments = reply.at(0);
  if (!segments.isArray()) return std::nullopt;

  // Segments without a leading string (transliteration rows and the like) carry no translation.
  std::optional<Translation> translation;
  for (const QJsonValue &segment : segments.toArray()) {
    const QJsonValue first = segment.toArray().at(0);
    if (!first.isString()) continue;
    if (!translation) translation.emplace();
    translation->text += first.toString();
  }
  if (translation) translation->detected_source = reply.at(2).toString();
  return translation;
}

namespace {

// What only the service's "sorry" page (its captcha page, or the redirect to
// it) holds; never looked for in a readable translation, which may say anything.
constexpr const char *kRateLimitPageMarks[] = {
    "/sorry/",
    "captcha-form",
    "g-recaptcha",
    "unusual traffic from your computer network",
};

constexpr int kRateLimitStatuses[] = {429, 503};

bool is_sorry_page(const QUrl &url) { return url.path().startsWith(u"/sorry/"); }

bool has_rate_limit_mark(const QByteArray &body) {
  return std::any_of(std::begin(kRateLimitPageMarks), std::end(kRateLimitPageMarks),
                     [&](const char *mark) { return body.contains(mark); });
}

}  // namespace

bool is_rate_limited_reply(int http_status, const QUrl &redirect_to, const QByteArray &body) {
  if (std::find(std::begin(kRateLimitStatuses), std::end(kRateLimitStatuses), http_status) !=
      std::end(kRateLimitStatuses)) {
    return true;
  }
  if (is_sorry_page(redirect_to)) return true;
  if (http_status == 200 && parse_translate_reply(body)) return false;
  return has_rate_limit_mark(body);
}

std::variant<Translation, TranslationFailure> read_translate_reply(int http_status,
                                                                   const QUrl &redirect_to,
                                                                   const QByteArray &body) {
  if (is_rate_limited_reply(http_status, redirect_to, body)) {
    return TranslationFailure::RateLimited;
  }
  if (http_status != 200) return TranslationFailure::Failed;
  std::optional<Translation> translation = parse_translate_reply(body);
  // Nothing but white space for a text that has some is no translation.
  if (!translation || translation->text.trimmed().isEmpty()) return TranslationFailure::Failed;
  return std::move(*translation);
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

std::vector<TextPiece> split_for_translation(const QString &text, qsizetype max_length,
                                             qsizetype max_encoded) {
  max_length = std::max<qsizetype>(max_length, 2);     // room for one surrogate pair
  max_encoded = std::max<qsizetype>(max_encoded, 12);  // room for any one character
  std::vector<TextPiece> pieces;
  qsizetype position = 0;
  do {
    TextPiece piece;
    const qsizetype body_start =
        std::find_if_not(text.begin() + position, text.end(), is_space) - text.begin();
    piece.leading = text.sliced(position, body_start - position);

    // The longest stretch from the body's start within both limits.
    qsizetype limit = body_start;
    const qsizetype last = std::min(text.size(), body_start + max_length);
    for (qsizetype encoded = 0; limit < last;) {
      const qsizetype step = text[limit].isHighSurrogate() && limit + 1 < text.size() &&
                                     text[limit + 1].isLowSurrogate()
                                 ? 2
                                 : 1;
      encoded += percent_encoded_size(QStringView(text).sliced(limit, step));
      if (encoded > max_encoded || limit + step > last) break;
      limit += step;
    }
    const qsizetype end = limit == text.size() ? limit : cut_point(text, body_start, limit);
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
