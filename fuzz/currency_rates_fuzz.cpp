// Any rates body and any pair of codes: parse_rate never crashes. The input is
// "<source>\n<target>\n<body>"; without two line breaks the whole input is the
// body of the rates of "usd", asked for "rub".

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "converters/rate_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QString source = QStringLiteral("usd");
  QString target = QStringLiteral("rub");
  QByteArray body = input;
  const qsizetype first_break = input.indexOf('\n');
  const qsizetype second_break = first_break < 0 ? -1 : input.indexOf('\n', first_break + 1);
  if (second_break >= 0) {
    source = QString::fromUtf8(input.left(first_break));
    target = QString::fromUtf8(input.mid(first_break + 1, second_break - first_break - 1));
    body = input.mid(second_break + 1);
  }
  const std::optional<double> rate = mirvola::parse_rate(body, source, target);
  // A code read from a combo box always gives a path, whatever the rate was.
  (void)mirvola::currency_rates_path(source);
  (void)rate;
  return 0;
}
