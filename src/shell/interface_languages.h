#pragma once
// The interface's languages and the one lookup of their texts. Each language
// is one file under shell/languages/ (a LanguageFile), listed once in
// interface_languages.cpp in the switcher's order. English comes first and is
// the reference: every other file has exactly its keys, which
// language_gaps() (text_table.h) checks.

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "shell/language_file.h"

namespace mirvola {

// Every interface language, in the switcher's order; English first.
std::span<const LanguageFile *const> interface_languages();

// The text of `key` in `language` ("de", "result" -> "Ergebnis:"): English's
// for a code that is no interface language, empty for a key the language's
// file lacks (which language_gaps() names).
QString ui_text(const QString &language, QAnyStringView key);

// Which form of a text that follows a count `count` takes in `language`:
// "one", "few" or "many", by the rule its file names under "plural_rule"
// ("east_slavic": 21 день, 22 дня, 25 дней). The text is then read as
// ui_text(language, "<key>." + plural_form(language, count)), and every file
// has all three forms, alike where its language has fewer. "many" for a rule
// that is none of plural_rules() (which language_gaps() names).
QLatin1StringView plural_form(const QString &language, qint64 count);

// The names a file may give under "plural_rule".
QStringList plural_rules();

// Position of `code` in interface_languages(); std::nullopt for any other code.
std::optional<std::size_t> language_index(const QString &code);

// The codes and the display names of interface_languages(), in its order.
QStringList interface_language_codes();
QStringList interface_language_names();

}  // namespace mirvola
