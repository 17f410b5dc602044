#include "shell/short_tab_names.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "shell/text_table.h"

namespace mirvola {

namespace {

struct ShortNames {
  const char *language;
  QStringList names;  // in tab-key order
};

// What a tab is without the word "converter", which every converter repeats.
const std::vector<ShortNames> &all_short_names() {
  static const std::vector<ShortNames> table{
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
  };
  return table;
}

}  // namespace

const QString &short_tab_name(const QString &language, const QString &tab_key) {
  const auto &table = all_short_names();
  const auto found = std::find_if(table.begin(), table.end(), [&](const ShortNames &names) {
    return language == QLatin1String(names.language);
  });
  const qsizetype position = tab_keys().indexOf(tab_key);
  if (found == table.end() || position < 0) {
    throw std::out_of_range("no short tab name for " + language.toStdString() + " " +
                            tab_key.toStdString());
  }
  return found->names.at(position);
}

}  // namespace mirvola
