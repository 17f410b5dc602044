// Any bytes as a translation reply: parse_translate_reply never crashes, and a
// translation it finds is made only of the reply's own strings.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "translator/translate_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<mirvola::Translation> translation = mirvola::parse_translate_reply(body);
  // JSON strings can only shrink when unescaped into UTF-16 ("\u00e9" is six
  // bytes, one unit; a raw 4-byte UTF-8 character two units).
  if (translation && translation->text.size() + translation->detected_source.size() > body.size()) {
    std::fprintf(stderr, "a %lld-unit translation out of a %lld-byte reply\n",
                 static_cast<long long>(translation->text.size()),
                 static_cast<long long>(body.size()));
    std::abort();
  }
  // Whatever the bytes, reading them as a reply never throws or crashes either.
  (void)mirvola::read_translate_reply(200, QUrl(), body);
  return 0;
}
