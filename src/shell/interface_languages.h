#pragma once
// The interface's languages, in the switcher's order. Every per-language table
// (texts, unit labels, spoken names, short tab names, extra texts) is written
// in this order and sized by kLanguageCount: the compiler checks each table's
// rows against this list, and each table names the entries a row lacks for a
// core test to print, so a new language is added here first.

#include <QString>
#include <QStringList>
#include <array>
#include <iterator>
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

// Whether a per-language table has one row per interface language, by its
// `code`, in the list's order, so that a table can say so in a static_assert.
template <class Rows>
constexpr bool follows_interface_languages(const Rows &rows) {
  if (std::size(rows) != kLanguageCount) return false;
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (rows[i].code == nullptr || std::string_view(rows[i].code) != kInterfaceLanguages[i].code)
      return false;
  }
  return true;
}

// Whether a per-language table's entry is given: not null, not empty.
constexpr bool entry_given(const char *text) { return text != nullptr && *text != '\0'; }

// The entries one row of a per-language table lacks, one line each in the
// words a failing test prints ("fr has no tab name for translator"): `entries`
// holds the row's texts by position, `keys` says what each position is for.
// A position past the row's end, a null or an empty text is missing. Rows are
// positional, so an entry left out in the middle moves the rest up and shows
// as missing at the end; the line then says so.
template <class Entries>
QStringList missing_entries(std::string_view code, const Entries &entries, const QStringList &keys,
                            const char *what) {
  const auto given = [&](qsizetype i) {
    return static_cast<std::size_t>(i) < std::size(entries) &&
           entry_given(entries[static_cast<std::size_t>(i)]);
  };
  qsizetype filled = keys.size();  // the given entries end before this position
  while (filled > 0 && !given(filled - 1)) --filled;
  QStringList gaps;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    if (given(i)) continue;
    QString gap = QStringLiteral("%1 has no %2 for %3")
                      .arg(QLatin1String(code.data(), static_cast<qsizetype>(code.size())),
                           QLatin1String(what), keys[i]);
    if (i >= filled && filled > 0)
      gap += QStringLiteral(" (the row ends early: was one left out before it?)");
    gaps << gap;
  }
  return gaps;
}

// The languages a row of one text per interface language lacks, one line each
// in the words of missing_entries ("fr has no failure line for timed_out").
// For tables keyed by what they say, each row holding every language's text.
QStringList missing_languages(const std::array<const char *, kLanguageCount> &texts,
                              const char *what, const char *key);

// Position of `code` in kInterfaceLanguages; std::nullopt for any other code.
std::optional<std::size_t> language_index(const QString &code);

// The codes and the display names of kInterfaceLanguages, in its order.
QStringList interface_language_codes();
QStringList interface_language_names();

}  // namespace mirvola
