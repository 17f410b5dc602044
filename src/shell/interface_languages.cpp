#include "shell/interface_languages.h"

namespace mirvola {

std::optional<std::size_t> language_index(const QString &code) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (code == QLatin1String(kInterfaceLanguages[i].code)) return i;
  }
  return std::nullopt;
}

}  // namespace mirvola
