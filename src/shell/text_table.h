#pragma once
// The interface's words in the shapes the screen asks for: the text table
// `translations` (texts, the tab names, the fallback currencies, the unit
// lists by quantity), built once per window from the language files and only
// read; the tab list; and the one check that every language file has every
// text.

#include <QString>
#include <QStringList>
#include <optional>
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

// Language code -> entry, in the order of interface_languages().
using TextTable = std::vector<std::pair<QString, LanguageEntry>>;

// Display name -> language code, in the switcher's order.
using LanguageNames = std::vector<std::pair<QString, QString>>;

// The tab keys in tab order: the calculator and the currency converter, then
// every unit converter in the order of its records (unit_converters()), then
// the translator. Every list of tabs is this one.
const QStringList &tab_keys();

TextTable build_text_table();
LanguageNames build_language_names();

// Every text some language file lacks or should not have, one line each, by
// language and key: "es lacks tab.pressure", "es has tab.presure, which
// English lacks", "es gives result twice", "es: rates_date lacks %1"; and each
// text the tabs and the unit records ask for that English lacks. Empty when
// every file is complete.
QStringList language_gaps();

struct LanguageFile;
// What `file` lacks or has beyond `reference`, by key, in the words of
// language_gaps(): missing or empty texts, unknown or repeated keys,
// "%1".."%9" the two do not share, and a plural_rule that names no rule
// ("es: plural_rule names no rule: dual").
QStringList language_file_gaps(const LanguageFile &reference, const LanguageFile &file);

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
