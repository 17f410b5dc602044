#pragma once
// The translation service's keyless web endpoint, without the network: the
// request for one piece of text, the reading of its reply, and the cutting of
// long texts into pieces the service accepts.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace mirvola {

// The service refuses longer texts in one request.
inline constexpr qsizetype kMaxTranslationPiece = 5000;

// Longest request URL. Proxies and the service itself refuse much longer
// ones (413, 414); a text whose URL would be longer goes out in more pieces.
inline constexpr qsizetype kMaxGetUrlBytes = 8 * 1024;

// The User-Agent every translation request carries: that of the desktop
// browser most people use, in its current reduced form. The service answers
// requests that name no browser (a library's default) with refusals and
// captcha pages far sooner. Raise the version with the browser's releases.
inline constexpr char kTranslateUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/155.0.0.0 Safari/537.36";

// Always a GET: the maintained clients send one, and a form body is where
// servers put their tighter limits.
struct TranslateRequest {
  QUrl url;
  QByteArray user_agent;
};

// The service's code for an interface language, sent as `hl`.
QString service_interface_language(const QString &interface_language);

// GET <base>/translate_a/single?client=gtx&ie=UTF-8&oe=UTF-8&hl=<interface>
// &sl=<source>&tl=<target>&dt=t&q=<text>, every field percent-encoded as UTF-8.
TranslateRequest build_translate_request(const QUrl &base, const QString &source,
                                         const QString &target, const QString &interface_language,
                                         const QString &text);

// How many bytes `text` takes in a URL once percent-encoded as UTF-8 (a lone
// surrogate counted as U+FFFD: never less than it takes).
qsizetype percent_encoded_size(QStringView text);

// A translation and the language the service says the text is in (its code
// as the service writes it, "" when the reply names none).
struct Translation {
  QString text;
  QString detected_source;
  bool operator==(const Translation &) const = default;
};

// The translation in a reply body: the first string of every segment of the
// first array, joined; the detected language is the reply's third element.
// std::nullopt when the body is not that shape at all (an HTML page, cut-off
// JSON, an object, no string anywhere). An empty translation is still one here.
std::optional<Translation> parse_translate_reply(const QByteArray &body);

enum class TranslationFailure {
  Failed,       // no usable answer, for whatever reason
  RateLimited,  // the service refuses for now because of the number of requests
};

// What a reply to one piece of text means. Only a 200 reply's body can be a
// translation (see the status policy in net/https_client.h), and only one that
// has some text: the piece sent is never blank. Translation requests follow no
// redirect (the text would go wherever it points); `redirect_to` is where a
// redirect reply points, empty for any other.
std::variant<Translation, TranslationFailure> read_translate_reply(int http_status,
                                                                   const QUrl &redirect_to,
                                                                   const QByteArray &body);

// Whether a reply is the service limiting requests: 429, 503 (its captcha page
// comes with either), a redirect to its "sorry" page, or that page itself
// under any status.
bool is_rate_limited_reply(int http_status, const QUrl &redirect_to, const QByteArray &body);

// One piece of a text: `body` is sent, the white space around it is kept as is.
struct TextPiece {
  QString leading;
  QString body;  // never starts or ends with white space; may be empty
  QString trailing;
};

// Cuts `text` into pieces whose bodies hold at most `max_length` UTF-16 units
// and take at most `max_encoded` bytes percent-encoded (percent_encoded_size):
// after the last sentence end or line break that fits, else before the last
// white space, else hard but never inside a surrogate pair. The pieces'
// leading + body + trailing, concatenated in order, are exactly `text`.
std::vector<TextPiece> split_for_translation(
    const QString &text, qsizetype max_length = kMaxTranslationPiece,
    qsizetype max_encoded = std::numeric_limits<qsizetype>::max());

}  // namespace mirvola
