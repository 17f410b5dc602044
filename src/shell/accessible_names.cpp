#include "shell/accessible_names.h"

#include <array>

#include "shell/interface_languages.h"

namespace mirvola {

namespace {

constexpr int kKeyCount = 15;

// In the order of accessible_name_keys().
struct SpokenNames {
  const char *code;
  std::array<const char *, kKeyCount> names;
};

// Digit keys are absent: a screen reader reads a digit caption well in every
// language. The operator keys are the words one says aloud when dictating a sum.
// One row per interface language, in its order (the compiler checks the
// rows); a missing name is null, which accessible_name_gaps() names.
constexpr std::array<SpokenNames, kLanguageCount> kSpokenNames{{
    {"en",
     {"clear", "backspace", "percent", "divide", "multiply", "minus", "plus", "point", "equals",
      "Calculator display", "Calculation history", "Translation", "Scroll up", "Scroll down",
      "Swap From and To"}},
    {"ru",
     {"очистить", "стереть", "процент", "разделить", "умножить", "минус", "плюс", "точка", "равно",
      "Табло калькулятора", "История вычислений", "Перевод", "Прокрутить вверх", "Прокрутить вниз",
      "Поменять местами «Из» и «В»"}},
    {"zh",
     {"清除", "退格", "百分比", "除以", "乘以", "减", "加", "小数点", "等于", "计算器显示屏",
      "计算历史", "译文", "向上滚动", "向下滚动", "交换“从”和“到”"}},
    {"de",
     {"löschen", "Rücktaste", "Prozent", "geteilt durch", "mal", "minus", "plus", "Punkt", "gleich",
      "Rechneranzeige", "Rechenverlauf", "Übersetzung", "Nach oben blättern", "Nach unten blättern",
      "Von und Nach tauschen"}},
    {"fr",
     {"effacer", "retour arrière", "pourcentage", "diviser", "multiplier", "moins", "plus", "point",
      "égal", "Affichage de la calculatrice", "Historique des calculs", "Traduction",
      "Défiler vers le haut", "Défiler vers le bas", "Échanger De et Vers"}},
    {"uk",
     {"очистити", "стерти", "відсоток", "поділити", "помножити", "мінус", "плюс", "крапка",
      "дорівнює", "Табло калькулятора", "Історія обчислень", "Переклад", "Прокрутити вгору",
      "Прокрутити вниз", "Поміняти місцями «З» і «У»"}},
}};

static_assert(follows_interface_languages(kSpokenNames),
              "one row of spoken names per interface language, in kInterfaceLanguages' order");

}  // namespace

const QStringList &accessible_name_keys() {
  static const QStringList keys{"clear", "backspace", "percent", "divide", "multiply", "minus",
                                "plus", "point", "equals", "calc_display", "history_text",
                                "trans_output",
                                // the side tab list's scroll buttons, which Qt
                                // names "Scroll Left" and "Right" though the
                                // list runs down
                                "ScrollLeftButton", "ScrollRightButton",
                                // every converter's and the translator's swap
                                // button ("weight_swap", "trans_swap", ...)
                                "swap"};
  return keys;
}

QString accessible_name(const QString &language, const QString &key) {
  const qsizetype index = accessible_name_keys().indexOf(key);
  if (index < 0 || index >= kKeyCount) return {};
  const std::optional<std::size_t> row = language_index(language);
  if (!row) return {};
  return QString::fromUtf8(kSpokenNames[*row].names[index]);
}

QStringList accessible_name_gaps() {
  QStringList gaps;
  for (const SpokenNames &row : kSpokenNames)
    gaps << missing_entries(row.code, row.names, accessible_name_keys(), "spoken name");
  return gaps;
}

}  // namespace mirvola
