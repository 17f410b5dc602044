#include "shell/text_table.h"

#include <algorithm>
#include <stdexcept>

namespace mirvola {

namespace {

// One language's texts, field by field; turned into the keyed entry below.
struct LanguageTexts {
  const char *code;
  const char *language, *amount, *value, *from, *to, *convert, *result, *text, *translate,
      *translation_error, *conversion_error, *error;
  QStringList tabs;  // in tab-key order
  QStringList currency_fallback;
  QStringList weight, length, volume, time, temperature, speed;
};

const QStringList &quantity_keys() {
  static const QStringList keys{"weight", "length", "volume", "time", "temperature", "speed"};
  return keys;
}

const std::vector<LanguageTexts> &all_languages() {
  static const std::vector<LanguageTexts> languages{
      {"en",
       "Language",
       "Amount:",
       "Value:",
       "From:",
       "To:",
       "Convert",
       "Result:",
       "Text:",
       "Translate",
       "Translation error",
       "Conversion error",
       "Error",
       {"Calculator", "Currency Converter", "Data Size Converter", "Weight Converter",
        "Length Converter", "Volume Converter", "Time Converter", "Temperature Converter",
        "Speed Converter", "Translator"},
       {"USD - US Dollar", "EUR - Euro", "RUB - Russian Ruble"},
       {"mg (Milligram)", "g (Gram)", "kg (Kilogram)", "t (Ton)", "kt (Kiloton)", "Mt (Megaton)"},
       {"mm (Millimeter)", "cm (Centimeter)", "dm (Decimeter)", "m (Meter)", "km (Kilometer)"},
       {"ml (Milliliter)", "l (Liter)", "hl (Hectoliter)", "m³ (Cubic meter)"},
       {"ms (Millisecond)", "s (Second)", "min (Minute)", "h (Hour)", "d (Day)", "week (Week)",
        "month (Month)", "year (Year)"},
       {"°C (Celsius)", "°F (Fahrenheit)", "K (Kelvin)"},
       {"km/h (Kilometers per hour)", "m/s (Meters per second)", "mph (Miles per hour)",
        "knots (Knots)"}},
      {"ru",
       "Язык",
       "Сумма:",
       "Значение:",
       "Из:",
       "В:",
       "Конвертировать",
       "Результат:",
       "Текст:",
       "Перевести",
       "Ошибка перевода",
       "Ошибка конвертации",
       "Ошибка",
       {"Калькулятор", "Конвертер валют", "Конвертер размеров", "Конвертер веса", "Конвертер длины",
        "Конвертер объёма", "Конвертер времени", "Конвертер температуры", "Конвертер скорости",
        "Переводчик"},
       {"USD - Доллар США", "EUR - Евро", "RUB - Рубль"},
       {"мг (Миллиграмм)", "г (Грамм)", "кг (Килограмм)", "т (Тонна)", "кт (Килотонна)",
        "Мт (Мегатонна)"},
       {"мм (Миллиметр)", "см (Сантиметр)", "дм (Дециметр)", "м (Метр)", "км (Километр)"},
       {"мл (Миллилитр)", "л (Литр)", "гл (Гектолитр)", "м³ (Кубический метр)"},
       {"мс (Миллисекунда)", "с (Секунда)", "мин (Минута)", "ч (Час)", "д (День)", "нед (Неделя)",
        "мес (Месяц)", "год (Год)"},
       {"°C (Цельсий)", "°F (Фаренгейт)", "K (Кельвин)"},
       {"км/ч (Километры в час)", "м/с (Метры в секунду)", "миль/ч (Мили в час)", "узлы (Узлы)"}},
      {"zh",
       "语言",
       "金额:",
       "数值:",
       "从:",
       "到:",
       "转换",
       "结果:",
       "文本:",
       "翻译",
       "翻译错误",
       "转换错误",
       "错误",
       {"计算器", "货币转换器", "数据大小转换器", "重量转换器", "长度转换器", "体积转换器",
        "时间转换器", "温度转换器", "速度转换器", "翻译器"},
       {"USD - 美元", "EUR - 欧元", "RUB - 俄罗斯卢布"},
       {"mg (毫克)", "g (克)", "kg (千克)", "t (吨)", "kt (千吨)", "Mt (兆吨)"},
       {"mm (毫米)", "cm (厘米)", "dm (分米)", "m (米)", "km (千米)"},
       {"ml (毫升)", "l (升)", "hl (百升)", "m³ (立方米)"},
       {"ms (毫秒)", "s (秒)", "min (分钟)", "h (小时)", "d (天)", "week (周)", "month (月)",
        "year (年)"},
       {"°C (摄氏度)", "°F (华氏度)", "K (开尔文)"},
       {"km/h (千米/小时)", "m/s (米/秒)", "mph (英里/小时)", "knots (节)"}},
      {"de",
       "Sprache",
       "Betrag:",
       "Wert:",
       "Von:",
       "Nach:",
       "Umrechnen",
       "Ergebnis:",
       "Text:",
       "Übersetzen",
       "Übersetzungsfehler",
       "Umrechnungsfehler",
       "Fehler",
       {"Rechner", "Währungsrechner", "Datengrößen-Umrechner", "Gewichtsumrechner",
        "Längenumrechner", "Volumenumrechner", "Zeitumrechner", "Temperaturumrechner",
        "Geschwindigkeitsumrechner", "Übersetzer"},
       {"USD - US-Dollar", "EUR - Euro", "RUB - Russischer Rubel"},
       {"mg (Milligramm)", "g (Gramm)", "kg (Kilogramm)", "t (Tonne)", "kt (Kilotonne)",
        "Mt (Megatonne)"},
       {"mm (Millimeter)", "cm (Zentimeter)", "dm (Dezimeter)", "m (Meter)", "km (Kilometer)"},
       {"ml (Milliliter)", "l (Liter)", "hl (Hektoliter)", "m³ (Kubikmeter)"},
       {"ms (Millisekunde)", "s (Sekunde)", "min (Minute)", "h (Stunde)", "d (Tag)", "week (Woche)",
        "month (Monat)", "year (Jahr)"},
       {"°C (Celsius)", "°F (Fahrenheit)", "K (Kelvin)"},
       {"km/h (Kilometer pro Stunde)", "m/s (Meter pro Sekunde)", "mph (Meilen pro Stunde)",
        "knots (Knoten)"}},
      {"fr",
       "Langue",
       "Montant:",
       "Valeur:",
       "De:",
       "Vers:",
       "Convertir",
       "Résultat:",
       "Texte:",
       "Traduire",
       "Erreur de traduction",
       "Erreur de conversion",
       "Erreur",
       {"Calculatrice", "Convertisseur de devises", "Convertisseur de taille de données",
        "Convertisseur de poids", "Convertisseur de longueur", "Convertisseur de volume",
        "Convertisseur de temps", "Convertisseur de température", "Convertisseur de vitesse",
        "Traducteur"},
       {"USD - Dollar américain", "EUR - Euro", "RUB - Rouble russe"},
       {"mg (Milligramme)", "g (Gramme)", "kg (Kilogramme)", "t (Tonne)", "kt (Kilotonne)",
        "Mt (Mégatonne)"},
       {"mm (Millimètre)", "cm (Centimètre)", "dm (Décimètre)", "m (Mètre)", "km (Kilomètre)"},
       {"ml (Millilitre)", "l (Litre)", "hl (Hectolitre)", "m³ (Mètre cube)"},
       {"ms (Milliseconde)", "s (Seconde)", "min (Minute)", "h (Heure)", "d (Jour)",
        "week (Semaine)", "month (Mois)", "year (Année)"},
       {"°C (Celsius)", "°F (Fahrenheit)", "K (Kelvin)"},
       {"km/h (Kilomètres par heure)", "m/s (Mètres par seconde)", "mph (Miles par heure)",
        "knots (Nœuds)"}},
      {"uk",
       "Мова",
       "Сума:",
       "Значення:",
       "З:",
       "У:",
       "Конвертувати",
       "Результат:",
       "Текст:",
       "Перекласти",
       "Помилка перекладу",
       "Помилка конвертації",
       "Помилка",
       {"Калькулятор", "Конвертер валют", "Конвертер розмірів", "Конвертер ваги",
        "Конвертер довжини", "Конвертер об’єму", "Конвертер часу", "Конвертер температури",
        "Конвертер швидкості", "Перекладач"},
       {"USD - Долар США", "EUR - Євро", "RUB - Російський рубль"},
       {"мг (Міліграм)", "г (Грам)", "кг (Кілограм)", "т (Тонна)", "кт (Кілотонна)",
        "Мт (Мегатонна)"},
       {"мм (Міліметр)", "см (Сантиметр)", "дм (Дециметр)", "м (Метр)", "км (Кілометр)"},
       {"мл (Мілілітр)", "л (Літр)", "гл (Гектолітр)", "м³ (Кубічний метр)"},
       {"мс (Мілісекунда)", "с (Секунда)", "хв (Хвилина)", "год (Година)", "д (День)",
        "тиж (Тиждень)", "міс (Місяць)", "рік (Рік)"},
       {"°C (Цельсій)", "°F (Фаренгейт)", "K (Кельвін)"},
       {"км/год (Кілометри за годину)", "м/с (Метри за секунду)", "миль/год (Милі за годину)",
        "вузли (Вузли)"}},
  };
  return languages;
}

LanguageEntry entry_of(const LanguageTexts &w) {
  auto s = [](const char *utf8) { return QString::fromUtf8(utf8); };
  TabNames tabs;
  for (qsizetype i = 0; i < tab_keys().size(); ++i) tabs.emplace_back(tab_keys()[i], w.tabs[i]);
  const QStringList *lists[] = {&w.weight, &w.length, &w.volume, &w.time, &w.temperature, &w.speed};
  UnitLists units;
  for (qsizetype i = 0; i < quantity_keys().size(); ++i)
    units.emplace_back(quantity_keys()[i], *lists[i]);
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
      {"currency_fallback", w.currency_fallback},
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
  static const QStringList keys{"calculator", "currency", "data_size",   "weight", "length",
                                "volume",     "time",     "temperature", "speed",  "translator"};
  return keys;
}

TextTable build_text_table() {
  TextTable table;
  for (const LanguageTexts &texts : all_languages())
    table.emplace_back(QString::fromLatin1(texts.code), entry_of(texts));
  return table;
}

LanguageNames build_language_names() {
  return {{"English", "en"}, {"Русский", "ru"},  {"中文", "zh"},
          {"Deutsch", "de"}, {"Français", "fr"}, {"Українська", "uk"}};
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

}  // namespace mirvola
