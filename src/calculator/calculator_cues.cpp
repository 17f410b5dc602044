#include "calculator/calculator_cues.h"

#include <array>

#include "shell/interface_languages.h"

namespace mirvola {

namespace {

// One row per interface language, in its order. %1 is the refused character
// or the paste limit.
struct CueTexts {
  const char *code;
  const char *not_a_key;
  const char *percent_needs_a_number;
  const char *too_long_to_paste;
  const char *nothing_to_paste;
  const char *left_out;
  const char *empty_display;
  const char *space;       // the space character, named in a cue
  const char *use_result;  // the history's menu item that recalls a line's result
};

constexpr std::array<CueTexts, kLanguageCount> kCueTexts{{
    {"en", "“%1” is not a calculator key", "“%” works on a single number only",
     "Too long to paste: more than %1 characters", "The clipboard holds no text",
     "Not calculated: “%1” is not a calculator key; erase back to it with ← or clear with C",
     "empty", "space", "Use this result"},
    {"ru", "У калькулятора нет клавиши «%1»", "Клавиша «%» действует только на одно число",
     "Слишком длинный текст для вставки: больше %1 знаков", "В буфере обмена нет текста",
     "Не вычислено: «%1» — не клавиша калькулятора; сотрите до этого знака клавишей ← или очистите "
     "всё клавишей C",
     "пусто", "пробел", "Взять этот результат"},
    {"zh", "计算器没有“%1”键", "“%”键只作用于单个数字", "文本过长，无法粘贴：超过 %1 个字符",
     "剪贴板中没有文本", "未计算：计算器没有“%1”键；请用 ← 删除到它为止，或用 C 全部清除", "空",
     "空格", "使用此结果"},
    {"de", "„%1“ ist keine Taste des Rechners", "„%“ wirkt nur auf eine einzelne Zahl",
     "Zu lang zum Einfügen: mehr als %1 Zeichen", "Die Zwischenablage enthält keinen Text",
     "Nicht berechnet: „%1“ ist keine Taste des Rechners; mit ← bis dorthin löschen oder mit C "
     "alles löschen",
     "leer", "Leerzeichen", "Dieses Ergebnis verwenden"},
    {"fr", "« %1 » n’est pas une touche de la calculatrice",
     "« % » ne s’applique qu’à un nombre seul", "Trop long pour être collé : plus de %1 caractères",
     "Le presse-papiers ne contient pas de texte",
     "Non calculé : « %1 » n’est pas une touche de la calculatrice ; effacez jusqu’à ce caractère "
     "avec ← ou tout avec C",
     "vide", "espace", "Utiliser ce résultat"},
    {"uk", "У калькулятора немає клавіші «%1»", "Клавіша «%» діє лише на одне число",
     "Задовгий текст для вставлення: понад %1 знаків", "У буфері обміну немає тексту",
     "Не обчислено: «%1» — не клавіша калькулятора; зітріть до цього знака клавішею ← або "
     "очистьте все клавішею C",
     "порожньо", "пробіл", "Взяти цей результат"},
}};
static_assert(follows_interface_languages(kCueTexts));

const CueTexts &texts_of(const QString &language) {
  return kCueTexts[language_index(language).value_or(0)];
}

// The character as the cue shows it: itself, the word for a space, or its
// code point where it would not show between quotes.
QString shown_character(const CueTexts &texts, const QString &character) {
  const char32_t code_point = character.isEmpty() ? 0 : character.toUcs4().value(0);
  if (code_point == U' ') return QString::fromUtf8(texts.space);
  if (QChar::isPrint(code_point) && !QChar::isSpace(code_point)) return character;
  return QStringLiteral("U+%1").arg(quint32(code_point), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString cue_text(const QString &language, const Cue &cue) {
  const CueTexts &texts = texts_of(language);
  switch (cue.reason) {
    case Refusal::NotAKey:
      return QString::fromUtf8(texts.not_a_key).arg(shown_character(texts, cue.character));
    case Refusal::PercentNeedsANumber:
      return QString::fromUtf8(texts.percent_needs_a_number);
    case Refusal::TooLongToPaste:
      return QString::fromUtf8(texts.too_long_to_paste).arg(kMaxPastedCharacters);
    case Refusal::NothingToPaste:
      return QString::fromUtf8(texts.nothing_to_paste);
    case Refusal::LeftOut:
      return QString::fromUtf8(texts.left_out).arg(shown_character(texts, cue.character));
  }
  return {};
}

QStringList cue_text_gaps() {
  QStringList gaps;
  for (const CueTexts &row : kCueTexts) {
    gaps << missing_entries(
        row.code,
        std::array{row.not_a_key, row.percent_needs_a_number, row.too_long_to_paste,
                   row.nothing_to_paste, row.left_out, row.empty_display, row.space,
                   row.use_result},
        {QStringLiteral("not_a_key"), QStringLiteral("percent_needs_a_number"),
         QStringLiteral("too_long_to_paste"), QStringLiteral("nothing_to_paste"),
         QStringLiteral("left_out"), QStringLiteral("empty_display"), QStringLiteral("space"),
         QStringLiteral("use_result")},
        "calculator cue");
  }
  return gaps;
}

QString spoken_display(const QString &language, const QString &shown) {
  return shown.isEmpty() ? QString::fromUtf8(texts_of(language).empty_display) : shown;
}

QString use_result_text(const QString &language) {
  return QString::fromUtf8(texts_of(language).use_result);
}

}  // namespace mirvola
