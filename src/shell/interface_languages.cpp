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
