// Any bytes as a currency list body: parse_currency_list never crashes; what it
// gives is a non-empty list from which the default choices, the codes and the
// rates paths (the code kept as one path segment) are always made.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "converters/rate_protocol.h"

namespace {

[[noreturn]] void fail(const QString &what) {
  std::fprintf(stderr, "%s\n", qUtf8Printable(what));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<QStringList> entries = mirvola::parse_currency_list(body);
  if (!entries) return 0;
  if (entries->isEmpty()) fail(QStringLiteral("an empty list instead of nothing"));

  const mirvola::CurrencyChoices choices = mirvola::default_currency_choices(*entries);
  if (!entries->contains(choices.from) || !entries->contains(choices.to)) {
    fail(QStringLiteral("default choices \"%1\", \"%2\" are not entries")
             .arg(choices.from, choices.to));
  }

  const QByteArray prefix = mirvola::currency_rates_path(QString()).chopped(5);  // ".json"
  for (const QString &entry : *entries) {
    const QByteArray path = mirvola::currency_rates_path(mirvola::currency_code(entry));
    // The code stays one path segment: no separator, query, fragment or raw byte outside ASCII.
    const QByteArray segment = path.mid(prefix.size(), path.size() - prefix.size() - 5);
    for (const char c : segment) {
      if (c == '/' || c == '?' || c == '#' || static_cast<unsigned char>(c) > 0x7e ||
          static_cast<unsigned char>(c) <= 0x20) {
        fail(QStringLiteral("rates path %1 of entry \"%2\"").arg(QString::fromLatin1(path), entry));
      }
    }
  }
  return 0;
}
