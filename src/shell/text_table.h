#pragma once
// The interface's words in every interface language. Built once per window and only read.

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mirvola {

// Tab key -> tab name, in tab order.
using TabNames = std::vector<std::pair<QString, QString>>;
// Quantity key ("weight", "length", ...) -> unit labels, order binding.
using UnitLists = std::vector<std::pair<QString, QStringList>>;

// One entry of a language: a text, the tab names, the fallback currencies or the unit lists.
using TextEntry = std::variant<QString, TabNames, QStringList, UnitLists>;

// The keys of a language, in their order.
using LanguageEntry = std::vector<std::pair<QString, TextEntry>>;

// Language code -> entry, in the order of kInterfaceLanguages.
using TextTable = std::vector<std::pair<QString, LanguageEntry>>;

// Display name -> language code, in the switcher's order.
using LanguageNames = std::vector<std::pair<QString, QString>>;

// The tab keys in tab order: the one place that order is written.
inline constexpr std::array<std::string_view, 10> kTabKeys{
    "calculator", "currency", "data_size",   "weight", "length",
    "volume",     "time",     "temperature", "speed",  "translator"};
inline constexpr std::size_t kTabCount = kTabKeys.size();

// kTabKeys as texts.
const QStringList &tab_keys();

TextTable build_text_table();
LanguageNames build_language_names();

// What the languages' rows of the table lack, texts, tab names, fallback
// currencies and unit labels, one line each ("fr has no tab name for
// translator"); empty when every language has everything.
QStringList text_table_gaps();

// The entry of `key` in `language`; throws std::out_of_range for an unknown code or key.
const TextEntry &text_entry(const TextTable &table, const QString &language, const QString &key);

// One language's entries by kind, so that callers need not know how the table
// stores them. Throw std::out_of_range for an unknown language, key or quantity.
const QString &text_of(const TextTable &table, const QString &language, const QString &key);
const TabNames &tab_names_of(const TextTable &table, const QString &language);
const QStringList &unit_labels_of(const TextTable &table, const QString &language,
                                  const QString &quantity);
const QStringList &currency_fallback_of(const TextTable &table, const QString &language);

// Display name -> language code; std::nullopt for a name that is not in the list.
std::optional<QString> language_code_of(const LanguageNames &names, const QString &display_name);
// Language code -> display name; std::nullopt for an unknown code.
std::optional<QString> display_name_of(const LanguageNames &names, const QString &code);

// Lookups in a TabNames or UnitLists; throw std::out_of_range when the key is absent.
const QString &tab_name(const TabNames &names, const QString &tab_key);
const QStringList &unit_labels(const UnitLists &lists, const QString &quantity);

}  // namespace mirvola
