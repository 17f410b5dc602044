#include "shell/text_table.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "converters/unit_tables.h"
#include "shell/interface_languages.h"

namespace mirvola {

namespace {

// One language's texts, field by field, each named where it is given: a text
// left out is a compiler warning naming its field (an error in the scripts'
// builds), and text_table_gaps() names the language; turned into the keyed
// entry below.
struct LanguageTexts {
  const char *code;
  const char *language, *amount, *value, *from, *to, *convert, *result, *text, *translate,
      *translation_error, *conversion_error, *error;
  // A missing name is null, which text_table_gaps() names.
  std::array<const char *, kTabCount> tabs;  // in tab-key order
  std::array<const char *, 3> currency_fallback;
};

const std::vector<LanguageTexts> &all_languages() {
  static const std::vector<LanguageTexts> languages{
      {.code = "en",
       .language = "Language",
       .amount = "Amount:",
       .value = "Value:",
       .from = "From:",
       .to = "To:",
       .convert = "Convert",
       .result = "Result:",
       .text = "Text:",
       .translate = "Translate",
       .translation_error = "Translation error",
       .conversion_error = "Conversion error",
       .error = "Error",
       .tabs = {"Calculator", "Currency Converter", "Data Size Converter", "Weight Converter",
                "Length Converter", "Volume Converter", "Time Converter", "Temperature Converter",
                "Speed Converter", "Translator"},
       .currency_fallback = {"USD - US Dollar", "EUR - Euro", "RUB - Russian Ruble"}},
      {.code = "ru",
       .language = "Язык",
       .amount = "Сумма:",
       .value = "Значение:",
       .from = "Из:",
       .to = "В:",
       .convert = "Конвертировать",
       .result = "Результат:",
       .text = "Текст:",
       .translate = "Перевести",
       .translation_error = "Ошибка перевода",
       .conversion_error = "Ошибка конвертации",
       .error = "Ошибка",
       .tabs = {"Калькулятор", "Конвертер валют", "Конвертер размеров", "Конвертер веса",
                "Конвертер длины", "Конвертер объёма", "Конвертер времени", "Конвертер температуры",
                "Конвертер скорости", "Переводчик"},
       .currency_fallback = {"USD - Доллар США", "EUR - Евро", "RUB - Рубль"}},
      {.code = "zh",
       .language = "语言",
       .amount = "金额:",
       .value = "数值:",
       .from = "从:",
       .to = "到:",
       .convert = "转换",
       .result = "结果:",
       .text = "文本:",
       .translate = "翻译",
       .translation_error = "翻译错误",
       .conversion_error = "转换错误",
       .error = "错误",
       .tabs = {"计算器", "货币转换器", "数据大小转换器", "重量转换器", "长度转换器", "体积转换器",
                "时间转换器", "温度转换器", "速度转换器", "翻译器"},
       .currency_fallback = {"USD - 美元", "EUR - 欧元", "RUB - 俄罗斯卢布"}},
      {.code = "de",
       .language = "Sprache",
       .amount = "Betrag:",
       .value = "Wert:",
       .from = "Von:",
       .to = "Nach:",
       .convert = "Umrechnen",
       .result = "Ergebnis:",
       .text = "Text:",
       .translate = "Übersetzen",
       .translation_error = "Übersetzungsfehler",
       .conversion_error = "Umrechnungsfehler",
       .error = "Fehler",
       .tabs = {"Rechner", "Währungsrechner", "Datengrößen-Umrechner", "Gewichtsumrechner",
                "Längenumrechner", "Volumenumrechner", "Zeitumrechner", "Temperaturumrechner",
                "Geschwindigkeitsumrechner", "Übersetzer"},
       .currency_fallback = {"USD - US-Dollar", "EUR - Euro", "RUB - Russischer Rubel"}},
      {.code = "fr",
       .language = "Langue",
       .amount = "Montant:",
       .value = "Valeur:",
       .from = "De:",
       .to = "Vers:",
       .convert = "Convertir",
       .result = "Résultat:",
       .text = "Texte:",
       .translate = "Traduire",
       .translation_error = "Erreur de traduction",
       .conversion_error = "Erreur de conversion",
       .error = "Erreur",
       .tabs = {"Calculatrice", "Convertisseur de devises", "Convertisseur de taille de données",
                "Convertisseur de poids", "Convertisseur de longueur", "Convertisseur de volume",
                "Convertisseur de temps", "Convertisseur de température",
                "Convertisseur de vitesse", "Traducteur"},
       .currency_fallback = {"USD - Dollar américain", "EUR - Euro", "RUB - Rouble russe"}},
      {.code = "uk",
       .language = "Мова",
       .amount = "Сума:",
       .value = "Значення:",
       .from = "З:",
       .to = "У:",
       .convert = "Конвертувати",
       .result = "Результат:",
       .text = "Текст:",
       .translate = "Перекласти",
       .translation_error = "Помилка перекладу",
       .conversion_error = "Помилка конвертації",
       .error = "Помилка",
       .tabs = {"Калькулятор", "Конвертер валют", "Конвертер розмірів", "Конвертер ваги",
                "Конвертер довжини", "Конвертер об’єму", "Конвертер часу", "Конвертер температури",
                "Конвертер швидкості", "Перекладач"},
       .currency_fallback = {"USD - Долар США", "EUR - Євро", "RUB - Російський рубль"}},
  };
  return languages;
}

// The translator's line under its output when it was asked to detect the
// language ("%1" is the language's English name, as the lists show it).
struct TranslatorNotes {
  const char *code;
  const char *detected_language;
};

constexpr TranslatorNotes kTranslatorNotes[] = {
    {"en", "Detected language: %1"}, {"ru", "Определён язык: %1"},  {"zh", "检测到的语言: %1"},
    {"de", "Erkannte Sprache: %1"},  {"fr", "Langue détectée: %1"}, {"uk", "Визначено мову: %1"},
};

void add_translator_notes(LanguageEntry &entry, const char *code) {
  const auto notes = std::find_if(
      std::begin(kTranslatorNotes), std::end(kTranslatorNotes),
      [&](const TranslatorNotes &candidate) { return std::string_view(code) == candidate.code; });
  if (notes == std::end(kTranslatorNotes))
    throw std::logic_error("no translator notes for " + std::string(code));
  entry.emplace_back(QStringLiteral("detected_language"),
                     QString::fromUtf8(notes->detected_language));
}

LanguageEntry entry_of(const LanguageTexts &w) {
  auto s = [](const char *utf8) { return QString::fromUtf8(utf8); };
  TabNames tabs;
  for (std::size_t i = 0; i < kTabCount; ++i)
    tabs.emplace_back(tab_keys()[qsizetype(i)], s(w.tabs[i]));
  QStringList currency_fallback;
  for (const char *name : w.currency_fallback) currency_fallback << s(name);
  // The unit labels come from the unit records, which hold every language's.
  UnitLists units;
  for (const UnitConverter &converter : unit_converters()) {
    if (!converter.fixed_labels)
      units.emplace_back(converter.key, unit_labels_in(converter, QString::fromLatin1(w.code)));
  }
  return {
      {"app_title", QStringLiteral("Mirvola")},
      {"language", s(w.language)},
      {"tabs", std::move(tabs)},
      {"amount", s(w.amount)},
      {"value", s(w.value)},
      {"from", s(w.from)},
      {"to", s(w.to)},
      {"convert", s(w.convert)},
      {"result", s(w.result)},
      {"text", s(w.text)},
      {"translate", s(w.translate)},
      {"translation_error", s(w.translation_error)},
      {"conversion_error", s(w.conversion_error)},
      {"error", s(w.error)},
      {"currency_fallback", std::move(currency_fallback)},
      {"units", std::move(units)},
  };
}

template <class Pairs>
const auto &find_value(const Pairs &pairs, const QString &key, const char *what) {
  const auto found =
      std::find_if(pairs.begin(), pairs.end(), [&](const auto &pair) { return pair.first == key; });
  if (found == pairs.end()) throw std::out_of_range(std::string(what) + ": " + key.toStdString());
  return found->second;
}

}  // namespace

// Built on first use: other translation units may build a table during their
// own static initialisation.
const QStringList &tab_keys() {
  static const QStringList keys = [] {
    QStringList texts;
    for (std::string_view key : kTabKeys) texts << QLatin1String(key.data(), qsizetype(key.size()));
    return texts;
  }();
  return keys;
}

// In the order of the language list; a language without texts is a fault the
// core tests catch here.
TextTable build_text_table() {
  TextTable table;
  for (const InterfaceLanguage &language : kInterfaceLanguages) {
    const auto texts = std::find_if(
        all_languages().begin(), all_languages().end(),
        [&](const LanguageTexts &candidate) { return language.code == candidate.code; });
    if (texts == all_languages().end())
      throw std::logic_error("no texts for " + std::string(language.code));
    LanguageEntry entry = entry_of(*texts);
    add_translator_notes(entry, texts->code);
    table.emplace_back(QString::fromUtf8(language.code), std::move(entry));
  }
  return table;
}

LanguageNames build_language_names() {
  LanguageNames names;
  for (const InterfaceLanguage &language : kInterfaceLanguages) {
    names.emplace_back(
        QString::fromUtf8(language.display_name.data(), qsizetype(language.display_name.size())),
        QString::fromUtf8(language.code.data(), qsizetype(language.code.size())));
  }
  return names;
}

const TextEntry &text_entry(const TextTable &table, const QString &language, const QString &key) {
  return find_value(find_value(table, language, "language"), key, "text key");
}

const QString &tab_name(const TabNames &names, const QString &tab_key) {
  return find_value(names, tab_key, "tab key");
}

const QStringList &unit_labels(const UnitLists &lists, const QString &quantity) {
  return find_value(lists, quantity, "quantity");
}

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

QStringList text_table_gaps() {
  QStringList gaps;
  for (const auto &[code, entry] : build_text_table()) {
    for (const auto &[key, value] : entry) {
      const QString *text = std::get_if<QString>(&value);
      if (text != nullptr && text->isEmpty()) gaps << code + " has no text for " + key;
    }
  }
  for (const LanguageTexts &texts : all_languages()) {
    gaps << missing_entries(texts.code, texts.tabs, tab_keys(), "tab name");
    // The fallback currencies' codes, in the order each row lists them.
    gaps << missing_entries(texts.code, texts.currency_fallback, {"USD", "EUR", "RUB"},
                            "fallback currency name");
  }
  // The unit labels, in the unit records: one per language, in its order.
  const QStringList codes = interface_language_codes();
  for (const UnitConverter &converter : unit_converters()) {
    if (converter.fixed_labels) continue;
    for (const Unit &unit : converter.units) {
      std::size_t filled = kLanguageCount;  // the given labels end before this position
      while (filled > 0 && !entry_given(unit.labels[filled - 1])) --filled;
      for (std::size_t row = 0; row < kLanguageCount; ++row) {
        if (entry_given(unit.labels[row])) continue;
        QString gap =
            codes[qsizetype(row)] + " has no unit label for " + converter.key + " " + unit.id;
        if (row >= filled && filled > 0)
          gap += " (the unit's labels end early: was one left out before it?)";
        gaps << gap;
      }
    }
  }
  return gaps;
}

}  // namespace mirvola
