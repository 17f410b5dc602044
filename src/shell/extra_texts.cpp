#include "shell/extra_texts.h"

#include <array>

#include "shell/interface_languages.h"

namespace mirvola {

namespace {

struct RatesDateText {
  const char *code;
  const char *text;  // %1 is the date, YYYY-MM-DD
};

// One row per interface language, in its order (the compiler checks the
// rows); a missing text is null, which extra_text_gaps() names.
constexpr std::array<RatesDateText, kLanguageCount> kRatesDate{{
    {"en", "Rates of %1"},
    {"ru", "Курсы на %1"},
    {"zh", "汇率日期：%1"},
    {"de", "Kurse vom %1"},
    {"fr", "Taux du %1"},
    {"uk", "Курси на %1"},
}};
static_assert(follows_interface_languages(kRatesDate),
              "one row per interface language, in kInterfaceLanguages' order");

}  // namespace

QString rates_date_line(const QString &language, const QString &date) {
  const std::size_t row = language_index(language).value_or(0);
  return QString::fromUtf8(kRatesDate[row].text).arg(date);
}

QStringList extra_text_gaps() {
  QStringList gaps;
  for (const RatesDateText &row : kRatesDate) {
    gaps << missing_entries(row.code, std::array{row.text}, {QStringLiteral("rates_date_line")},
                            "text");
  }
  return gaps;
}

}  // namespace mirvola
