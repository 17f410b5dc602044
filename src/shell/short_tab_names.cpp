/*
 * Finds a tab's short name in a constant table: the language's index picks the row and the tab
 * key's place in tab_keys() picks the column. The names carry no tab key, so the columns have to
 * follow tab_keys() exactly; the order of the rows is checked at compile time. Names left null are
 * collected by a separate check that returns lines of text instead of throwing.
 */
#include "shell/short_tab_names.h"

#include <array>
#include <stdexcept>

#include "shell/interface_languages.h"
#include "shell/text_table.h"

namespace mirvola {

namespace {

struct ShortNames {
  const char *code;
  std::array<const char *, kTabCount> names;  // in tab-key order
};

// What a tab is without the word "converter", which every converter repeats.
// One row per interface language, in its order; a missing name is null, which
// short_tab_name_gaps() names.
constexpr std::array<ShortNames, kLanguageCount> kShortNames{{
    {"en",
     {"Calculator", "Currency", "Data size", "Weight", "Length", "Volume", "Time", "Temperature",
      "Speed", "Translator"}},
    {"ru",
     {"Калькулятор", "Валюты", "Данные", "Вес", "Длина", "Объём", "Время", "Температура",
      "Скорость", "Переводчик"}},
    {"zh",
     {"计算器", "货币", "数据大小", "重量", "长度", "体积", "时间", "温度", "速度", "翻译器"}},
    {"de",
     {"Rechner", "Währung", "Datengröße", "Gewicht", "Länge", "Volumen", "Zeit", "Temperatur",
      "Tempo", "Übersetzer"}},
    {"fr",
     {"Calculatrice", "Devises", "Données", "Poids", "Longueur", "Volume", "Temps", "Température",
      "Vitesse", "Traducteur"}},
    {"uk",
     {"Калькулятор", "Валюти", "Дані", "Вага", "Довжина", "Об’єм", "Час", "Температура",
      "Швидкість", "Перекладач"}},
}};
static_assert(follows_interface_languages(kShortNames),
              "one row of short tab names per interface language, in kInterfaceLanguages' order");

}  // namespace

QString short_tab_name(const QString &language, const QString &tab_key) {
  const std::optional<std::size_t> row = language_index(language);
  const qsizetype position = tab_keys().indexOf(tab_key);
  // Tested before the table is indexed: indexOf() gives -1 for an unknown key, which the cast to
  // std::size_t would turn into a huge index.
  if (!row || position < 0) {
    throw std::out_of_range("no short tab name for " + language.toStdString() + " " +
                            tab_key.toStdString());
  }
  // "de" with "currency" reads row 3, position 1: "Währung". A null name comes back as a null
  // QString, without an exception.
  return QString::fromUtf8(kShortNames[*row].names[std::size_t(position)]);
}

QStringList short_tab_name_gaps() {
  QStringList gaps;
  for (const ShortNames &row : kShortNames)
    gaps << missing_entries(row.code, row.names, tab_keys(), "short tab name");
  return gaps;
}

}  // namespace mirvola
