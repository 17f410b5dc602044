#pragma once
// The interface's languages, in the switcher's order. Every per-language table
// (texts, unit labels, spoken names, short tab names, extra texts) is written
// in this order and sized by kLanguageCount, and a core test checks each one
// against this list, so a new language is added here first.

#include <QString>
#include <array>
#include <optional>
#include <string_view>

namespace mirvola {

struct InterfaceLanguage {
  std::string_view code;          // "en", the key of every per-language table
  std::string_view display_name;  // its own name, as the switcher shows it
};

inline constexpr std::array<InterfaceLanguage, 6> kInterfaceLanguages{{
    {"en", "English"},
    {"ru", "Русский"},
    {"zh", "中文"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"uk", "Українська"},
}};

inline constexpr std::size_t kLanguageCount = kInterfaceLanguages.size();

// Position of `code` in kInterfaceLanguages; std::nullopt for any other code.
std::optional<std::size_t> language_index(const QString &code);

}  // namespace mirvola
