#include "shell/extra_texts.h"

#include <array>

namespace mirvola {

namespace {

struct RatesDateText {
  const char *code;
  const char *text;  // %1 is the date, YYYY-MM-DD
};

constexpr std::array<RatesDateText, 6> kRatesDate{{
    {"en", "Rates of %1"},
    {"ru", "Курсы на %1"},
    {"zh", "汇率日期：%1"},
    {"de", "Kurse vom %1"},
    {"fr", "Taux du %1"},
    {"uk", "Курси на %1"},
}};

}  // namespace

QString rates_date_line(const QString &language, const QString &date) {
  for (const RatesDateText &entry : kRatesDate) {
    if (language == QLatin1String(entry.code)) return QString::fromUtf8(entry.text).arg(date);
  }
  return QString::fromUtf8(kRatesDate.front().text).arg(date);
}

QStringList extra_text_languages() {
  QStringList codes;
  for (const RatesDateText &entry : kRatesDate) codes << QString::fromLatin1(entry.code);
  return codes;
}

}  // namespace mirvola
