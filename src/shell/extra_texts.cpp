#include "shell/extra_texts.h"

#include <QLocale>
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

struct FormReasonTexts {
  const char *code;
  const char *value_too_long;   // %1 is the bound, written as the language writes numbers
  const char *unit_not_listed;  // %1 is the box's caption, without its colon
};

// Under a converter's error text: why it could not convert.
constexpr std::array<FormReasonTexts, kLanguageCount> kFormReasons{{
    {"en", "A value holds at most %1 characters.", "The “%1” box holds no unit from its list."},
    {"ru", "Значение может содержать не более %1 символов.", "В поле «%1» нет единицы из списка."},
    {"zh", "数值最多只能有 %1 个字符。", "“%1”框中不是列表里的单位。"},
    {"de", "Ein Wert darf höchstens %1 Zeichen lang sein.",
     "Das Feld „%1“ enthält keine Einheit aus seiner Liste."},
    {"fr", "Une valeur compte au plus %1 caractères.",
     "La case « %1 » ne contient aucune unité de sa liste."},
    {"uk", "Значення може містити не більше %1 символів.", "У полі «%1» немає одиниці зі списку."},
}};
static_assert(follows_interface_languages(kFormReasons),
              "one row per interface language, in kInterfaceLanguages' order");

}  // namespace

QString value_too_long_line(const QString &language, qsizetype bound) {
  const std::size_t row = language_index(language).value_or(0);
  return QString::fromUtf8(kFormReasons[row].value_too_long)
      .arg(QLocale(QString::fromLatin1(kFormReasons[row].code)).toString(bound));
}

QString unit_not_listed_line(const QString &language, QString caption) {
  const std::size_t row = language_index(language).value_or(0);
  while (caption.endsWith(u':') || caption.endsWith(u'：') || caption.endsWith(u' ')) {
    caption.chop(1);
  }
  return QString::fromUtf8(kFormReasons[row].unit_not_listed).arg(caption);
}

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
  for (const FormReasonTexts &row : kFormReasons) {
    gaps << missing_entries(row.code, std::array{row.value_too_long, row.unit_not_listed},
                            {QStringLiteral("value_too_long"), QStringLiteral("unit_not_listed")},
                            "text");
  }
  return gaps;
}

}  // namespace mirvola
