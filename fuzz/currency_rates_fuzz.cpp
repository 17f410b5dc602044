// Any rates body and any pair of codes: reading it never crashes, and a rate
// it gives is a finite rate above zero from the rates of the source. The input is
// "<source>\n<target>\n<body>"; without two line breaks the whole input is the
// body of the rates of "usd", asked for "rub".

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "converters/rate_protocol.h"

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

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
  // A code read from a combo box always gives a path, whatever the body holds.
  (void)mirvola::currency_rates_path(source);
  const std::optional<mirvola::SourceRates> rates = mirvola::read_rates_of(body, source);
  if (!rates) return 0;
  if (const std::optional<double> rate = mirvola::parse_rate(*rates, target)) {
    // Only a usable rate is one.
    if (!std::isfinite(*rate) || !(*rate > 0)) fail("a rate that is no rate");
    // A finite amount never becomes an infinite result.
    const std::optional<double> value = mirvola::converted_amount(1e6, *rate);
    if (value && !std::isfinite(*value)) fail("an infinite result");
  }
  // The date is shown only when it is a calendar day.
  const QString &date = rates->date;
  if (!date.isEmpty() && (date.size() != 10 || !QDate::fromString(date, Qt::ISODate).isValid())) {
    fail("a date that is no day");
  }
  return 0;
}
