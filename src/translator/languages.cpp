/*
 * Holds the table of language codes and names, and converts between it and what the language boxes
 * show. Names are stored in lower case, shown through capitalised(), and lowered again by
 * chosen_languages() before language_code() looks them up, so a name has to survive that round
 * trip. Lookups scan the table from the front, which makes the order of entries matter where a
 * name occurs twice. Apart from the table itself, built on first use, no state is kept: every
 * other function works on its arguments alone.
 */
#include "translator/languages.h"

#include <algorithm>

#include "shell/code_point_order.h"

namespace mirvola {

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. New names must be in lower case: an entry "French" would still be listed, but
// chosen_languages() would search for "french" and miss it. Where a name has two codes, the one to
// be sent goes first: "hebrew" gives "iw", while "he" serves only lookups by code.
const LanguageTable &supported_languages() {
  static const LanguageTable table{
      {"af", "afrikaans"},
      {"sq", "albanian"},
      {"am", "amharic"},
      {"ar", "arabic"},
      {"hy", "armenian"},
      {"as", "assamese"},
      {"ay", "aymara"},
      {"az", "azerbaijani"},
      {"bm", "bambara"},
      {"eu", "basque"},
      {"be", "belarusian"},
      {"bn", "bengali"},
      {"bho", "bhojpuri"},
      {"bs", "bosnian"},
      {"bg", "bulgarian"},
      {"ca", "catalan"},
      {"ceb", "cebuano"},
      {"ny", "chichewa"},
      {"zh-cn", "chinese (simplified)"},
      {"zh-tw", "chinese (traditional)"},
      {"co", "corsican"},
      {"hr", "croatian"},
      {"cs", "czech"},
      {"da", "danish"},
      {"dv", "dhivehi"},
      {"doi", "dogri"},
      {"nl", "dutch"},
      {"en", "english"},
      {"eo", "esperanto"},
      {"et", "estonian"},
      {"ee", "ewe"},
      {"tl", "filipino"},
      {"fi", "finnish"},
      {"fr", "french"},
      {"fy", "frisian"},
      {"gl", "galician"},
      {"ka", "georgian"},
      {"de", "german"},
      {"el", "greek"},
      {"gn", "guarani"},
      {"gu", "gujarati"},
      {"ht", "haitian creole"},
      {"ha", "hausa"},
      {"haw", "hawaiian"},
      {"iw", "hebrew"},
      {"he", "hebrew"},
      {"hi", "hindi"},
      {"hmn", "hmong"},
      {"hu", "hungarian"},
      {"is", "icelandic"},
      {"ig", "igbo"},
      {"ilo", "ilocano"},
      {"id", "indonesian"},
      {"ga", "irish"},
      {"it", "italian"},
      {"ja", "japanese"},
      {"jw", "javanese"},
      {"jv", "javanese"},
      {"kn", "kannada"},
      {"kk", "kazakh"},
      {"km", "khmer"},
      {"rw", "kinyarwanda"},
      {"gom", "konkani"},
      {"ko", "korean"},
      {"kri", "krio"},
      {"ku", "kurdish (kurmanji)"},
      {"ckb", "kurdish (sorani)"},
      {"ky", "kyrgyz"},
      {"lo", "lao"},
      {"la", "latin"},
      {"lv", "latvian"},
      {"ln", "lingala"},
      {"lt", "lithuanian"},
      {"lg", "luganda"},
      {"lb", "luxembourgish"},
      {"mk", "macedonian"},
      {"mai", "maithili"},
      {"mg", "malagasy"},
      {"ms", "malay"},
      {"ml", "malayalam"},
      {"mt", "maltese"},
      {"mi", "maori"},
      {"mr", "marathi"},
      {"mni-mtei", "meiteilon (manipuri)"},
      {"lus", "mizo"},
      {"mn", "mongolian"},
      {"my", "myanmar (burmese)"},
      {"ne", "nepali"},
      {"no", "norwegian"},
      {"or", "odia (oriya)"},
      {"om", "oromo"},
      {"ps", "pashto"},
      {"fa", "persian"},
      {"pl", "polish"},
      {"pt", "portuguese"},
      {"pa", "punjabi"},
      {"qu", "quechua"},
      {"ro", "romanian"},
      {"ru", "russian"},
      {"sm", "samoan"},
      {"sa", "sanskrit"},
      {"gd", "scots gaelic"},
      {"nso", "sepedi"},
      {"sr", "serbian"},
      {"st", "sesotho"},
      {"sn", "shona"},
      {"sd", "sindhi"},
      {"si", "sinhala"},
      {"sk", "slovak"},
      {"sl", "slovenian"},
      {"so", "somali"},
      {"es", "spanish"},
      {"su", "sundanese"},
      {"sw", "swahili"},
      {"sv", "swedish"},
      {"tg", "tajik"},
      {"ta", "tamil"},
      {"tt", "tatar"},
      {"te", "telugu"},
      {"th", "thai"},
      {"ti", "tigrinya"},
      {"ts", "tsonga"},
      {"tr", "turkish"},
      {"tk", "turkmen"},
      {"ak", "twi"},
      {"uk", "ukrainian"},
      {"ur", "urdu"},
      {"ug", "uyghur"},
      {"uz", "uzbek"},
      {"vi", "vietnamese"},
      {"cy", "welsh"},
      {"xh", "xhosa"},
      {"yi", "yiddish"},
      {"yo", "yoruba"},
      {"zu", "zulu"},
  };
  return table;
}

namespace {

// Only the first character is raised, not each word: "haitian creole" becomes "Haitian creole". An
// empty name returns early because front() needs at least one character.
QString capitalised(const QString &name) {
  if (name.isEmpty()) return name;
  // One code point, which may be a surrogate pair.
  const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.first(first).toUpper() + name.sliced(first).toLower();
}

}  // namespace

QStringList language_choices(const LanguageTable &table) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(table.size()));
  for (const auto &[code, name] : table) names << capitalised(name);
  // Sorted after capitalising, so the order is that of the names as shown. Both "Hebrew" entries
  // stay, next to each other.
  std::stable_sort(names.begin(), names.end(), code_point_less);
  return names;
}

// The detect entry is put in front after the sorting; sorted with the rest it would land among the
// names in D.
QStringList source_language_choices(const LanguageTable &table) {
  return QStringList{QString::fromLatin1(kDetectLanguageName)} + language_choices(table);
}

// Gives the same spelling as language_choices(), so the result can stand in a language box:
// "zh-CN" gives "Chinese (simplified)", and "iw" and "he" both give "Hebrew".
std::optional<QString> language_name(const LanguageTable &table, const QString &code) {
  const auto entry = std::find_if(table.begin(), table.end(), [&](const auto &candidate) {
    return candidate.first.compare(code, Qt::CaseInsensitive) == 0;
  });
  if (entry == table.end()) return std::nullopt;
  return capitalised(entry->second);
}

// The comparison is case-sensitive, so callers lower the name first: "french" gives "fr", "French"
// gives nothing.
std::optional<QString> language_code(const LanguageTable &table, const QString &name) {
  const auto entry = std::find_if(table.begin(), table.end(),
                                  [&](const auto &candidate) { return candidate.second == name; });
  if (entry == table.end()) return std::nullopt;
  return entry->first;
}

std::optional<LanguagePair> chosen_languages(const LanguageTable &table, const QString &from_name,
                                             const QString &to_name) {
  const QString source_name = from_name.toLower();
  // The detect name is tested before the table, which has no entry for it. It is lowered too,
  // since the constant has a capital and source_name no longer has one.
  const std::optional<QString> source =
      source_name == QString::fromLatin1(kDetectLanguageName).toLower()
          ? QString::fromLatin1(kDetectLanguageCode)
          : language_code(table, source_name);
  // The target has no detect case: "Detect language" here is looked up like any other name, is not
  // found, and the whole choice fails.
  const std::optional<QString> target = language_code(table, to_name.toLower());
  if (!source || !target) return std::nullopt;
  return LanguagePair{*source, *target};
}

// The pair holds the source box's new text, then the target box's. The texts are not checked
// against a table; a mistyped name is swapped as it stands and fails later in chosen_languages().
std::optional<std::pair<QString, QString>> swapped_languages(const QString &from_text,
                                                             const QString &to_text,
                                                             const QString &detected) {
  // A named source is a plain exchange, whatever `detected` holds: "French" and "German" become
  // "German" and "French".
  if (from_text.compare(QLatin1String(kDetectLanguageName), Qt::CaseInsensitive) != 0) {
    return std::pair{to_text, from_text};
  }
  if (detected.isEmpty()) return std::nullopt;
  // With "Detect language" and "German" in the boxes and "French" found, the result is "German"
  // and "French"; the detect entry never reaches the target box, where it would name no language.
  return std::pair{to_text, detected};
}

}  // namespace mirvola
