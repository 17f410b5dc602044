// Any text and piece length: split_for_translation never crashes or hangs, and
// its pieces join to the text exactly, each body within the length and its
// encoded size (four bytes a character of the length), without
// white space at its ends and never cut inside a surrogate pair. Each body's
// request carries its UTF-8 percent-encoded in the URL, in no more bytes than
// percent_encoded_size counts, so that decoding gives it back.
//
// The first input byte holds the longest body (its upper seven bits, 0..127,
// where lengths below 2 mean 2) and how the rest is read: as UTF-8 when its
// lowest bit is 0, as raw UTF-16 (lone surrogates included) when it is 1.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "translator/translate_protocol.h"

namespace {

[[noreturn]] void fail(const QString &text, qsizetype max_length, const char *what) {
  std::fprintf(stderr, "split of \"%s\" at %lld: %s\n", qUtf8Printable(text),
               static_cast<long long>(max_length), what);
  std::abort();
}

bool all_space(const QString &s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return -1;
  const qsizetype max_length = data[0] >> 1;
  const bool raw_utf16 = data[0] & 1;
  const char *rest = reinterpret_cast<const char *>(data + 1);
  const auto rest_size = static_cast<qsizetype>(size - 1);
  const QString text = raw_utf16 ? QString(reinterpret_cast<const QChar *>(rest), rest_size / 2)
                                 : QString::fromUtf8(rest, rest_size);

  // Four encoded bytes a character: plain ASCII meets the length first, anything else the bytes.
  const qsizetype max_encoded = std::max<qsizetype>(max_length * 4, 18);
  const std::vector<mirvola::TextPiece> pieces =
      mirvola::split_for_translation(text, max_length, max_encoded);
  if (pieces.empty()) fail(text, max_length, "no pieces");

  QString joined;
  for (const mirvola::TextPiece &piece : pieces) {
    if (piece.body.size() > std::max<qsizetype>(max_length, 2)) fail(text, max_length, "long body");
    if (mirvola::percent_encoded_size(piece.body) > max_encoded) {
      fail(text, max_length, "a body over its encoded size");
    }
    if (!all_space(piece.leading) || !all_space(piece.trailing)) {
      fail(text, max_length, "non-space around a body");
    }
    if (!piece.body.isEmpty() && (piece.body.front().isSpace() || piece.body.back().isSpace())) {
      fail(text, max_length, "a body starts or ends with white space");
    }
    // Only white space left after the last cut makes a piece without a body.
    if (piece.body.isEmpty() && &piece != &pieces.back()) fail(text, max_length, "an empty body");
    const QString whole = piece.leading + piece.body + piece.trailing;
    if (!joined.isEmpty() && !whole.isEmpty() && joined.back().isHighSurrogate() &&
        whole.front().isLowSurrogate()) {
      fail(text, max_length, "cut inside a surrogate pair");
    }
    joined += whole;

    // Compared as bytes: decoding to a QString would drop a leading byte order mark.
    const mirvola::TranslateRequest request = mirvola::build_translate_request(
        QUrl(QStringLiteral("http://127.0.0.1:1")), QStringLiteral("auto"), QStringLiteral("en"),
        QStringLiteral("en"), piece.body);
    const QByteArray query = request.url.query(QUrl::FullyEncoded).toLatin1();
    const qsizetype q_at = query.indexOf("&q=");
    if (q_at < 0 || QByteArray::fromPercentEncoding(query.mid(q_at + 3)) != piece.body.toUtf8()) {
      fail(text, max_length, "the request does not decode to the piece");
    }
    if (query.size() - q_at - 3 > mirvola::percent_encoded_size(piece.body)) {
      fail(text, max_length, "the text takes more of the URL than counted");
    }
  }
  if (joined != text) fail(text, max_length, "pieces do not join to the text");
  return 0;
}
