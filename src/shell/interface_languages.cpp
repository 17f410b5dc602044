#include "shell/interface_languages.h"

#include <array>

namespace mirvola {

namespace languages {
// Each defined in its own file, shell/languages/<code>.cpp.
extern const LanguageFile en, ru, zh, de, fr, uk;
}  // namespace languages

namespace {

// The one list of interface languages, in the switcher's order. A new
// language is its file and its code here, twice.
constexpr std::array kLanguages{&languages::en, &languages::ru, &languages::zh,
                                &languages::de, &languages::fr, &languages::uk};

QString text_of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// How each kind of language picks a word's form after a count; a file names
// its kind under "plural_rule". A new language whose counts follow none of
// these adds its rule here.
struct PluralRule {
  const char *name;
  QLatin1StringView (*form)(qint64 count);
};

constexpr QLatin1StringView kOne("one"), kFew("few"), kMany("many");

constexpr PluralRule kPluralRules[] = {
    // 1 day, 2 days, 0 days
    {"one_other", [](qint64 count) { return count == 1 ? kOne : kMany; }},
    // 0 jour, 1 jour, 2 jours
    {"zero_one_other", [](qint64 count) { return count <= 1 ? kOne : kMany; }},
    // 1, 21, 101 день; 2–4, 22–24 дня; 5–20, 25, 111 дней
    {"east_slavic",
     [](qint64 count) {
       const qint64 units = count % 10;
       const qint64 tens = count % 100;
       if (units == 1 && tens != 11) return kOne;
       if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return kFew;
       return kMany;
     }},
    // one form for every count
    {"single_form", [](qint64) { return kMany; }},
};

const LanguageFile &file_of(const QString &code) {
  const std::optional<std::size_t> index = language_index(code);
  return *kLanguages[index.value_or(0)];
}

}  // namespace

std::span<const LanguageFile *const> interface_languages() { return kLanguages; }

QString ui_text(const QString &language, QAnyStringView key) {
  for (const TextRow &row : file_of(language).texts) {
    if (QAnyStringView::equal(QUtf8StringView(row.key), key)) return text_of(row.text);
  }
  return {};
}

QLatin1StringView plural_form(const QString &language, qint64 count) {
  const QString rule = ui_text(language, "plural_rule");
  for (const PluralRule &known : kPluralRules) {
    if (rule == QLatin1String(known.name)) return known.form(count);
  }
  return kMany;
}

QStringList plural_rules() {
  QStringList names;
  for (const PluralRule &rule : kPluralRules) names << QLatin1String(rule.name);
  return names;
}

std::optional<std::size_t> language_index(const QString &code) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (code == QLatin1String(kLanguages[i]->code.data(), qsizetype(kLanguages[i]->code.size())))
      return i;
  }
  return std::nullopt;
}

QStringList interface_language_codes() {
  QStringList codes;
  for (const LanguageFile *language : kLanguages) codes << text_of(language->code);
  return codes;
}

QStringList interface_language_names() {
  QStringList names;
  for (const LanguageFile *language : kLanguages) names << text_of(language->display_name);
  return names;
}

}  // namespace mirvola
