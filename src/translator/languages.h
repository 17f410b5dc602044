#pragma once
// The translation service's languages: code -> English name in lower case,
// and the two views of that table the translator tab needs.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace mirvola {

// Ordered: where two codes name one language (he/iw, jv/jw, ...) both stay,
// and the first one wins a lookup by name.
using LanguageTable = std::vector<std::pair<QString, QString>>;

// Built into the program, so the tab never waits on the network for it.
const LanguageTable &supported_languages();

// Every name with its first character in upper case and the rest in lower
// case, sorted by Unicode code point; a name listed under two codes appears twice.
QStringList language_choices(const LanguageTable &table);

// The source that asks the service to find the language itself: its entry in
// the source list (an English name, as the languages' are) and its code.
inline constexpr char kDetectLanguageName[] = "Detect language";
inline constexpr char kDetectLanguageCode[] = "auto";

// The source list: "Detect language" first, then language_choices().
QStringList source_language_choices(const LanguageTable &table);

// The name of a language code the service gave, as the lists show it; codes
// are matched ignoring case ("zh-CN" is the table's "zh-cn"). std::nullopt for
// a code that is not in the table.
std::optional<QString> language_name(const LanguageTable &table, const QString &code);

// The code of the first entry whose name equals `name` exactly.
std::optional<QString> language_code(const LanguageTable &table, const QString &name);

// The codes a translation asks for.
struct LanguagePair {
  QString source;
  QString target;
  bool operator==(const LanguagePair &) const = default;
};

// The two names typed or chosen in the language boxes, each matched as typed
// apart from case (a stray space is no language, a code is no name); the
// source may also be "Detect language". std::nullopt when either is not in the table.
std::optional<LanguagePair> chosen_languages(const LanguageTable &table, const QString &from_name,
                                             const QString &to_name);

// The texts the two language boxes show after a swap: the target's text goes
// to the source box and the source's to the target box. A source of "Detect
// language" (in any case) gives way to `detected`, the name of the language
// the service found for the last translation; with none found yet there is
// nothing to put in the target box, and std::nullopt says the swap cannot be done.
std::optional<std::pair<QString, QString>> swapped_languages(const QString &from_text,
                                                             const QString &to_text,
                                                             const QString &detected);

}  // namespace mirvola
