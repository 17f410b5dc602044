#pragma once
// The translation service's keyless web endpoint, without the network: the
// request for one piece of text, the reading of its reply, and the cutting of
// long texts into pieces the service accepts.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace mirvola {

// The service refuses longer texts in one request.
inline constexpr qsizetype kMaxTranslationPiece = 5000;

struct TranslateRequest {
  QUrl url;
  QByteArray body;  // form-encoded, so user text never goes into the URL
  QByteArray content_type;
};

// POST <base>/translate_a/single?client=gtx&sl=<source>&tl=<target>&dt=t with q=<text>.
TranslateRequest build_translate_request(const QUrl &base, const QString &source,
                                         const QString &target, const QString &text);

// The translation in a reply body: the first string of every segment of the
// first array, joined. std::nullopt when the body is not that shape at all
// (an HTML page, cut-off JSON, an object, no string anywhere).
std::optional<QString> parse_translate_reply(const QByteArray &body);

// The translation a reply carries: only a 200 reply's body counts (see the
// status policy in net/https_client.h), read by parse_translate_reply.
std::optional<QString> translation_in_reply(int http_status, const QByteArray &body);

// One piece of a text: `body` is sent, the white space around it is kept as is.
struct TextPiece {
  QString leading;
  QString body;  // never starts or ends with white space; may be empty
  QString trailing;
};

// Cuts `text` into pieces whose bodies hold at most `max_length` UTF-16 units:
// after the last sentence end or line break that fits, else before the last
// white space, else hard but never inside a surrogate pair. The pieces'
// leading + body + trailing, concatenated in order, are exactly `text`.
std::vector<TextPiece> split_for_translation(const QString &text,
                                             qsizetype max_length = kMaxTranslationPiece);

}  // namespace mirvola
