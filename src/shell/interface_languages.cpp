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
