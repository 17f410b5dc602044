#include "shell/interface_languages.h"

namespace mirvola {

std::optional<std::size_t> language_index(const QString &code) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (code == QLatin1String(kInterfaceLanguages[i].code)) return i;
  }
  return std::nullopt;
}

namespace {
QString text_of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
}  // namespace

QStringList missing_languages(const std::array<const char *, kLanguageCount> &texts,
                              const char *what, const char *key) {
  std::size_t filled = kLanguageCount;  // the given texts end before this position
  while (filled > 0 && !entry_given(texts[filled - 1])) --filled;
  QStringList gaps;
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (entry_given(texts[i])) continue;
    QString gap =
        QStringLiteral("%1 has no %2 for %3")
            .arg(text_of(kInterfaceLanguages[i].code), QLatin1String(what), QLatin1String(key));
    if (i >= filled && filled > 0)
      gap += QStringLiteral(" (the row ends early: was one left out before it?)");
    gaps << gap;
  }
  return gaps;
}

QStringList interface_language_codes() {
  QStringList codes;
  for (const InterfaceLanguage &language : kInterfaceLanguages) codes << text_of(language.code);
  return codes;
}

QStringList interface_language_names() {
  QStringList names;
  for (const InterfaceLanguage &language : kInterfaceLanguages)
    names << text_of(language.display_name);
  return names;
}

}  // namespace mirvola
