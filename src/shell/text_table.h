#pragma once
// The interface's words in six languages. Built once per window and only read.

#include <QMap>
#include <QString>
#include <QStringList>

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

// The 16 keys of a language, in their order.
using LanguageEntry = std::vector<std::pair<QString, TextEntry>>;

// Language code -> entry; "en", "ru", "zh", "de", "fr", "uk" in this order.
using TextTable = std::vector<std::pair<QString, LanguageEntry>>;

// Display name -> language code, in the switcher's order.
using LanguageNames = std::vector<std::pair<QString, QString>>;

// The ten tab keys in tab order.
const QStringList &tab_keys();

TextTable build_text_table();
LanguageNames build_language_names();

// The entry of `key` in `language`; throws std::out_of_range for an unknown code or key.
const TextEntry &text_entry(const TextTable &table, const QString &language, const QString &key);

// Lookups in a TabNames or UnitLists; throw std::out_of_range when the key is absent.
const QString &tab_name(const TabNames &names, const QString &tab_key);
const QStringList &unit_labels(const UnitLists &lists, const QString &quantity);

}  // namespace mirvola
