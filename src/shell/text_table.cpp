/*
 * Builds the interface's texts into tables of key and value pairs, and looks entries up in them.
 * build_text_table() has entry_of() gather one entry per interface language from the language's
 * texts, the tab keys and the unit converters; the getters further down search by language, then
 * by key, and take out the type they expect. Apart from that, language_gaps() holds every language
 * file against the first one and returns what is wrong as lines of text, where a failed lookup in
 * the tables throws.
 */
#include "shell/text_table.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "converters/unit_tables.h"
#include "shell/interface_languages.h"
#include "shell/language_file.h"

namespace mirvola {

namespace {

// The keys of a language entry whose entry is a text, in the entry's order
// around the tabs (after "language"), the fallback currencies and the units.
constexpr const char *kTextKeys[] = {"amount",
                                     "value",
                                     "from",
                                     "to",
                                     "convert",
                                     "result",
                                     "text",
                                     "translate",
                                     "translation_error",
                                     "conversion_error",
                                     "error"};

// The fallback currencies' codes, in the order of the list; each one's text is
// "currency_fallback.<code>".
constexpr const char *kFallbackCurrencies[] = {"USD", "EUR", "RUB"};

QString tab_text_key(const QString &tab_key) { return QStringLiteral("tab.") + tab_key; }

// Pairs are appended in a fixed order: title, language and tabs, then kTextKeys, the fallback
// currencies and the units. Lookups go by key, so that order does not affect them.
LanguageEntry entry_of(const QString &code) {
  auto text = [&](QAnyStringView key) { return ui_text(code, key); };
  TabNames tabs;
  for (const QString &key : tab_keys()) tabs.emplace_back(key, text(tab_text_key(key)));
  QStringList currency_fallback;
  for (const char *currency : kFallbackCurrencies)
    currency_fallback << text(QStringLiteral("currency_fallback.") + QLatin1String(currency));
  UnitLists units;
  for (const UnitConverter &converter : unit_converters()) {
    // A converter with fixed labels gets no list, so unit_labels() throws std::out_of_range when
    // asked for its key.
    if (!converter.fixed_labels) units.emplace_back(converter.key, unit_labels_in(converter, code));
  }
  // The key settles which type a value holds: "tabs" a TabNames, "currency_fallback" a
  // QStringList, "units" a UnitLists, and the rest a QString. The typed getters rely on this.
  LanguageEntry entry{
      {"app_title", text("app_title")},
      {"language", text("language")},
      {"tabs", std::move(tabs)},
  };
  for (const char *key : kTextKeys) entry.emplace_back(QLatin1String(key), text(key));
  entry.emplace_back(QStringLiteral("currency_fallback"), std::move(currency_fallback));
  entry.emplace_back(QStringLiteral("units"), std::move(units));
  return entry;
}

// Linear search in which the first match wins. The result refers into `pairs`, so it is valid only
// as long as that container lives unchanged. `what` opens the exception's message, as in "tab key:
// abc".
template <class Pairs>
const auto &find_value(const Pairs &pairs, const QString &key, const char *what) {
  const auto found =
      std::find_if(pairs.begin(), pairs.end(), [&](const auto &pair) { return pair.first == key; });
  if (found == pairs.end()) throw std::out_of_range(std::string(what) + ": " + key.toStdString());
  return found->second;
}

// The size is passed along because a string_view need not end in a null character.
QString text_of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The keys the program asks every language for out of its own lists: the
// texts of the table, each tab's names and each unit's label.
QStringList keys_asked_for() {
  // Keep in step with entry_of(): a key it reads that is not listed here goes unreported when no
  // language file has it.
  QStringList keys{QStringLiteral("app_title"), QStringLiteral("language")};
  for (const char *key : kTextKeys) keys << QLatin1String(key);
  for (const char *currency : kFallbackCurrencies)
    keys << QStringLiteral("currency_fallback.") + QLatin1String(currency);
  for (const QString &tab : tab_keys())
    keys << tab_text_key(tab) << QStringLiteral("tab_short.") + tab;
  for (const UnitConverter &converter : unit_converters()) {
    if (converter.fixed_labels) continue;
    for (const Unit &unit : converter.units) keys << unit_text_key(converter, unit);
  }
  return keys;
}

// The "%1" .. "%9" a text fills in.
QSet<QString> placeholders(const QString &text) {
  // One digit is matched, so "%10" counts as "%1". The result is a set: "%2 %1 %1" and "%1 %2"
  // compare equal, since a translation may reorder or repeat its marks.
  static const QRegularExpression kPlaceholder(QStringLiteral("%[1-9]"));
  QSet<QString> found;
  for (const QRegularExpressionMatch &match : kPlaceholder.globalMatch(text))
    found.insert(match.captured());
  return found;
}

}  // namespace

// Built on the first call and shared from then on. The order matters beyond the tab list:
// short_tab_name() uses a key's position here as its column, so a new or moved converter shifts
// the columns after it.
const QStringList &tab_keys() {
  static const QStringList keys = [] {
    QStringList texts{QStringLiteral("calculator"), QStringLiteral("currency")};
    for (const UnitConverter &converter : unit_converters()) texts << converter.key;
    texts << QStringLiteral("translator");
    return texts;
  }();
  return keys;
}

// In the order of the language list.
TextTable build_text_table() {
  TextTable table;
  for (const QString &code : interface_language_codes()) table.emplace_back(code, entry_of(code));
  return table;
}

// Pairs the two lists by index, so both must have the same length and order. The display name
// comes first and the code second, while the text table has the code first.
LanguageNames build_language_names() {
  LanguageNames names;
  const QStringList codes = interface_language_codes();
  const QStringList display_names = interface_language_names();
  for (qsizetype i = 0; i < codes.size(); ++i) names.emplace_back(display_names[i], codes[i]);
  return names;
}

// Makes two passes: over the file's own rows for repeated and surplus keys, then over the
// reference's rows for missing texts and differing placeholders.
QStringList language_file_gaps(const LanguageFile &reference, const LanguageFile &file) {
  QHash<QString, QString> wanted;  // the reference's key -> text
  for (const TextRow &row : reference.texts) wanted.insert(text_of(row.key), text_of(row.text));
  const QString code = text_of(file.code);
  QStringList gaps;
  if (file.display_name.empty()) gaps << code + QStringLiteral(" has no display name");
  QHash<QString, QString> given;
  for (const TextRow &row : file.texts) {
    const QString key = text_of(row.key);
    if (given.contains(key)) gaps << code + QStringLiteral(" gives ") + key + " twice";
    if (!wanted.contains(key))
      gaps << code + QStringLiteral(" has ") + key + ", which " + text_of(reference.code) +
                  " lacks";
    // A repeated key overwrites the earlier text, so the second pass checks the last one given.
    given.insert(key, text_of(row.text));
  }
  for (const TextRow &row : reference.texts) {
    const QString key = text_of(row.key);
    const QString text = given.value(key);
    // value() gives an empty string for an absent key, so a missing text and an empty one are
    // reported alike. Comparing placeholders would then just add noise, hence the skip.
    if (text.isEmpty()) {
      gaps << code + QStringLiteral(" lacks ") + key;
      continue;
    }
    // This text is not wording but the name of a rule, so it has to be one that plural_rules()
    // knows.
    if (key == QLatin1String("plural_rule") && !plural_rules().contains(text))
      gaps << code + QStringLiteral(": plural_rule names no rule: ") + text;
    const QSet<QString> asked = placeholders(wanted.value(key));
    const QSet<QString> filled = placeholders(text);
    // With "%1 = %2" as the reference and "%1 = %3" here, asked - filled leaves "%2" as lacking,
    // and filled - asked leaves "%3" as surplus.
    for (const QString &mark : asked - filled)
      gaps << code + QStringLiteral(": ") + key + " lacks " + mark;
    for (const QString &mark : filled - asked)
      gaps << code + QStringLiteral(": ") + key + " has " + mark + ", which " +
                  text_of(reference.code) + "'s lacks";
  }
  return gaps;
}

// The first interface language is the reference and is reported as "en", so English has to stay at
// the front of a list that is never empty.
QStringList language_gaps() {
  const LanguageFile &english = *interface_languages().front();
  QSet<QString> keys;
  for (const TextRow &row : english.texts) keys.insert(text_of(row.key));
  QStringList gaps;
  for (const QString &key : keys_asked_for()) {
    if (!keys.contains(key)) gaps << QStringLiteral("en lacks ") + key;
  }
  QSet<QString> codes;
  for (const LanguageFile *file : interface_languages()) {
    const QString code = text_of(file->code);
    if (codes.contains(code)) gaps << QStringLiteral("two languages have the code ") + code;
    codes.insert(code);
    // English is compared with itself too, which finds its own repeated keys, empty texts and
    // missing display name.
    gaps << language_file_gaps(english, *file);
  }
  return gaps;
}

// The inner search finds the language and the outer one the key; the message's prefix, "language"
// or "text key", tells which of them failed.
const TextEntry &text_entry(const TextTable &table, const QString &language, const QString &key) {
  return find_value(find_value(table, language, "language"), key, "text key");
}

const QString &tab_name(const TabNames &names, const QString &tab_key) {
  return find_value(names, tab_key, "tab key");
}

const QStringList &unit_labels(const UnitLists &lists, const QString &quantity) {
  return find_value(lists, quantity, "quantity");
}

// Asking for a key that holds a list, such as "tabs", throws std::bad_variant_access; an unknown
// key throws std::out_of_range.
const QString &text_of(const TextTable &table, const QString &language, const QString &key) {
  return std::get<QString>(text_entry(table, language, key));
}

const TabNames &tab_names_of(const TextTable &table, const QString &language) {
  return std::get<TabNames>(text_entry(table, language, QStringLiteral("tabs")));
}

const QStringList &unit_labels_of(const TextTable &table, const QString &language,
                                  const QString &quantity) {
  return unit_labels(std::get<UnitLists>(text_entry(table, language, QStringLiteral("units"))),
                     quantity);
}

const QStringList &currency_fallback_of(const TextTable &table, const QString &language) {
  return std::get<QStringList>(text_entry(table, language, QStringLiteral("currency_fallback")));
}

// An unknown name gives nullopt instead of an exception, which lets change_language() ignore it
// and keep the current screen.
std::optional<QString> language_code_of(const LanguageNames &names, const QString &display_name) {
  for (const auto &[name, code] : names) {
    if (name == display_name) return code;
  }
  return std::nullopt;
}

std::optional<QString> display_name_of(const LanguageNames &names, const QString &code) {
  for (const auto &[name, language] : names) {
    if (language == code) return name;
  }
  return std::nullopt;
}

}  // namespace mirvola
