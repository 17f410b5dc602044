/*
 * Builds the short currency, converter and key-list texts from constant tables that hold one row
 * per interface language. A language code becomes a position through language_index(), and that
 * same position picks the row in each table, so the rows must keep the order of the interface
 * languages; static_asserts hold them to it at compile time. The chosen UTF-8 pattern then becomes
 * a QString and its %1 and %2 are filled in. A code that is no interface language takes row 0,
 * English. The tables are constant and the functions keep no state, so calls may come in any
 * order, and extra_text_gaps() walks the same tables to report texts that are null.
 */
#include "shell/extra_texts.h"

#include <QLocale>
#include <array>

#include "converters/rate_protocol.h"
#include "shell/interface_languages.h"

namespace mirvola {

namespace {

// Lookup goes by position and does not read `code`; it is there for the order check below and to
// name the language in extra_text_gaps().
struct RatesDateText {
  const char *code;
  const char *text;  // %1 is the date, YYYY-MM-DD
};

// One row per interface language, in its order (the compiler checks the
// rows); a missing text is null, which extra_text_gaps() names.
constexpr std::array<RatesDateText, kLanguageCount> kRatesDate{{
    {"en", "Rates of %1"},
    {"ru", "Курсы на %1"},
    {"zh", "汇率日期：%1"},
    {"de", "Kurse vom %1"},
    {"fr", "Taux du %1"},
    {"uk", "Курси на %1"},
}};
// With too few rows the array would still compile, its tail filled with null pointers, and with
// two rows swapped a language would show another's text. This check stops the build in both cases.
static_assert(follows_interface_languages(kRatesDate),
              "one row per interface language, in kInterfaceLanguages' order");

// Here `code` does one more job: value_too_long_line() makes the number's locale from it, so it
// has to be a name QLocale understands as well as an interface language's code.
struct FormReasonTexts {
  const char *code;
  const char *value_too_long;   // %1 is the bound, written as the language writes numbers
  const char *unit_not_listed;  // %1 is the box's caption, without its colon
};

// Under a converter's error text: why it could not convert.
constexpr std::array<FormReasonTexts, kLanguageCount> kFormReasons{{
    {"en", "A value holds at most %1 characters.", "The “%1” box holds no unit from its list."},
    {"ru", "Значение может содержать не более %1 символов.", "В поле «%1» нет единицы из списка."},
    {"zh", "数值最多只能有 %1 个字符。", "“%1”框中不是列表里的单位。"},
    {"de", "Ein Wert darf höchstens %1 Zeichen lang sein.",
     "Das Feld „%1“ enthält keine Einheit aus seiner Liste."},
    {"fr", "Une valeur compte au plus %1 caractères.",
     "La case « %1 » ne contient aucune unité de sa liste."},
    {"uk", "Значення може містити не більше %1 символів.", "У полі «%1» немає одиниці зі списку."},
}};
static_assert(follows_interface_languages(kFormReasons),
              "one row per interface language, in kInterfaceLanguages' order");

// How a language picks the form of a word that follows a count.
enum class Plural {
  OneOther,      // en, de: 1 day, 2 days
  ZeroOneOther,  // fr: 0 jour, 1 jour, 2 jours
  EastSlavic,    // ru, uk: 21 день, 22 дня, 25 дней
  None,          // zh: one form for every count
};

// The sentence is stored whole in each form rather than as a stem plus a word for "day", so a
// language is free to put the count and the date where its grammar wants them.
struct RatesAgeText {
  const char *code;
  // Decides which of the three forms plural_form() can return; it must suit the row's language,
  // which the order check on the codes does not look at.
  Plural plural;
  // %1 is the date, %2 the count of days: the forms for one, a few, many.
  const char *one, *few, *many;
};

// Every row fills all three forms, even where its rule does not reach one: English repeats the
// text of `many` under `few`, and Chinese has one text three times. A null there would be handed
// to the gap check as a missing text.
constexpr std::array<RatesAgeText, kLanguageCount> kRatesAge{{
    {"en", Plural::OneOther, "Rates of %1: %2 day old", "Rates of %1: %2 days old",
     "Rates of %1: %2 days old"},
    {"ru", Plural::EastSlavic, "Курсы на %1: устарели на %2 день",
     "Курсы на %1: устарели на %2 дня", "Курсы на %1: устарели на %2 дней"},
    {"zh", Plural::None, "汇率日期：%1，已过去 %2 天", "汇率日期：%1，已过去 %2 天",
     "汇率日期：%1，已过去 %2 天"},
    {"de", Plural::OneOther, "Kurse vom %1: %2 Tag alt", "Kurse vom %1: %2 Tage alt",
     "Kurse vom %1: %2 Tage alt"},
    {"fr", Plural::ZeroOneOther, "Taux du %1 : vieux de %2 jour", "Taux du %1 : vieux de %2 jours",
     "Taux du %1 : vieux de %2 jours"},
    {"uk", Plural::EastSlavic, "Курси на %1: застаріли на %2 день",
     "Курси на %1: застаріли на %2 дні", "Курси на %1: застаріли на %2 днів"},
}};
static_assert(follows_interface_languages(kRatesAge),
              "one row per interface language, in kInterfaceLanguages' order");

// Picks the pattern for `count` days from one row; the caller fills in the date and the number. It
// is an overload beside plural_form(language, count) of interface_languages.h, told apart by the
// first argument, and returns the text itself instead of the form's name. Counts are expected to
// be zero or more, since the remainders of a negative number are negative and would miss the East
// Slavic cases.
const char *plural_form(const RatesAgeText &row, qint64 count) {
  const qint64 tens = count % 100;
  const qint64 units = count % 10;
  switch (row.plural) {
    case Plural::OneOther:
      // Zero takes the plural here: 0 days, 1 day, 2 days.
      return count == 1 ? row.one : row.many;
    case Plural::ZeroOneOther:
      // Zero goes with one here, which is the whole difference from OneOther.
      return count <= 1 ? row.one : row.many;
    case Plural::EastSlavic:
      // The last digit decides, except in the teens: 21 and 101 give units 1 and take `one`, while
      // 11 and 111 give tens 11 and fall through to `many`.
      if (units == 1 && tens != 11) return row.one;
      // 22 has units 2 and tens 22, so it takes `few`; 12 and 112 have tens 12 and take `many`, as
      // do 5, 20 and 25.
      if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return row.few;
      return row.many;
    case Plural::None:
      break;
  }
  // Reached through Plural::None, and it also gives the function a result after the switch.
  return row.many;
}

// `text` is one string with its line breaks inside, ready to be shown as plain text.
struct KeyListText {
  const char *code;
  const char *title;
  const char *text;  // sections by tool, one "keys — what they do" a line
};

// The raw strings keep every line break and space, so their lines start at the left margin and the
// first one follows the opening bracket directly; indenting them would show on screen. A closing
// bracket followed at once by a straight double quote ends the string, so that pair cannot occur
// in a text. An empty line parts the sections. A change to what a key does needs the same edit in
// all six rows.
constexpr std::array<KeyListText, kLanguageCount> kKeyList{{
    {"en", "Keys",
     R"(Calculator
0–9, . or , — digits and the decimal point
+ - * / — the operators; x is ×, : is ÷
^ — power (××)
% — percent
e or E after a digit — exponent: 1e3, 1.2e-05
Enter, keypad Enter or = — calculate
Backspace — erase the last key (←)
Esc or Delete — clear (C)
Ctrl+C, Ctrl+V — copy the expression or the selected history lines; paste an expression
Arrows, Home, End — move between the keypad's keys; Space presses the key
Enter on a history line — go on from its result

Converters
Enter in the value field — convert
Typing a value, choosing a unit — the unit converters show the result at once
F4 or Alt+Down — open a list
Space on ⇅ — swap From and To
Esc — cancel a wait for the rate service

Translator
Ctrl+Enter in the text — translate
Tab, Shift+Tab — leave a text box
Esc — cancel a wait for the translation

Window
Ctrl+Tab, Ctrl+Shift+Tab — next or previous tool
Up, Down, Home, End in the list of tools — choose a tool
Ctrl+C on a result — copy it (Ctrl+A or Shift+arrows select it)
F1 — show this list; Esc or F1 closes it)"},
    {"ru", "Клавиши",
     R"(Калькулятор
0–9, . или , — цифры и десятичный знак
+ - * / — действия; x — это ×, : — это ÷
^ — степень (××)
% — процент
e или E после цифры — порядок числа: 1e3, 1.2e-05
Enter, Enter на цифровой клавиатуре или = — вычислить
Backspace — стереть последний знак (←)
Esc или Delete — очистить (C)
Ctrl+C, Ctrl+V — копировать выражение или выделенные строки истории; вставить выражение
Стрелки, Home, End — переход между клавишами панели; Пробел нажимает клавишу
Enter на строке истории — продолжить с её результата

Конвертеры
Enter в поле значения — конвертировать
Ввод значения, выбор единицы — конвертеры единиц сразу показывают результат
F4 или Alt+Вниз — открыть список
Пробел на ⇅ — поменять местами «Из» и «В»
Esc — отменить ожидание сервиса курсов

Переводчик
Ctrl+Enter в тексте — перевести
Tab, Shift+Tab — выйти из текстового поля
Esc — отменить ожидание перевода

Окно
Ctrl+Tab, Ctrl+Shift+Tab — следующий или предыдущий инструмент
Вверх, Вниз, Home, End в списке инструментов — выбрать инструмент
Ctrl+C на результате — копировать его (Ctrl+A или Shift+стрелки выделяют его)
F1 — показать этот список; Esc или F1 закрывает его)"},
    {"zh", "按键",
     R"(计算器
0–9、. 或 , — 数字和小数点
+ - * / — 运算符；x 即 ×，: 即 ÷
^ — 乘方（××）
% — 百分比
数字后的 e 或 E — 指数：1e3、1.2e-05
Enter、小键盘 Enter 或 = — 计算
Backspace — 删除最后一个键（←）
Esc 或 Delete — 清除（C）
Ctrl+C、Ctrl+V — 复制表达式或选中的历史行；粘贴表达式
方向键、Home、End — 在按键面板的按键间移动；空格键按下该键
在历史行上按 Enter — 从该行的结果继续

转换器
在数值框中按 Enter — 转换
输入数值、选择单位 — 单位转换器立即显示结果
F4 或 Alt+下 — 打开列表
在 ⇅ 上按空格键 — 交换“从”和“到”
Esc — 取消等待汇率服务

翻译器
在文本中按 Ctrl+Enter — 翻译
Tab、Shift+Tab — 离开文本框
Esc — 取消等待翻译

窗口
Ctrl+Tab、Ctrl+Shift+Tab — 下一个或上一个工具
在工具列表中按 上、下、Home、End — 选择工具
在结果上按 Ctrl+C — 复制结果（Ctrl+A 或 Shift+方向键选中）
F1 — 显示此列表；Esc 或 F1 关闭列表)"},
    {"de", "Tasten",
     R"(Rechner
0–9, . oder , — Ziffern und Dezimalzeichen
+ - * / — die Rechenzeichen; x steht für ×, : für ÷
^ — Potenz (××)
% — Prozent
e oder E nach einer Ziffer — Exponent: 1e3, 1.2e-05
Eingabe, Eingabe im Ziffernblock oder = — berechnen
Rücktaste — letzte Taste löschen (←)
Esc oder Entf — alles löschen (C)
Strg+C, Strg+V — Ausdruck oder markierte Verlaufszeilen kopieren; Ausdruck einfügen
Pfeiltasten, Pos1, Ende — zwischen den Tasten des Tastenfelds wechseln; die Leertaste drückt die Taste
Eingabe auf einer Verlaufszeile — mit ihrem Ergebnis weiterrechnen

Umrechner
Eingabe im Wertfeld — umrechnen
Wert tippen, Einheit wählen — die Einheitenrechner zeigen das Ergebnis sofort
F4 oder Alt+Unten — Liste öffnen
Leertaste auf ⇅ — Von und Nach tauschen
Esc — Warten auf den Kursdienst abbrechen

Übersetzer
Strg+Eingabe im Text — übersetzen
Tab, Umschalt+Tab — Textfeld verlassen
Esc — Warten auf die Übersetzung abbrechen

Fenster
Strg+Tab, Strg+Umschalt+Tab — nächstes oder vorheriges Werkzeug
Oben, Unten, Pos1, Ende in der Werkzeugliste — Werkzeug wählen
Strg+C auf einem Ergebnis — kopieren (Strg+A oder Umschalt+Pfeiltasten markieren es)
F1 — diese Liste zeigen; Esc oder F1 schließt sie)"},
    {"fr", "Touches",
     R"(Calculatrice
0–9, . ou , — chiffres et séparateur décimal
+ - * / — les opérateurs ; x vaut ×, : vaut ÷
^ — puissance (××)
% — pourcentage
e ou E après un chiffre — exposant : 1e3, 1.2e-05
Entrée, Entrée du pavé numérique ou = — calculer
Retour arrière — effacer la dernière touche (←)
Échap ou Suppr — tout effacer (C)
Ctrl+C, Ctrl+V — copier l'expression ou les lignes choisies de l'historique ; coller une expression
Flèches, Début, Fin — aller d'une touche du pavé à l'autre ; Espace appuie sur la touche
Entrée sur une ligne de l'historique — repartir de son résultat

Convertisseurs
Entrée dans le champ de valeur — convertir
Saisir une valeur, choisir une unité — les convertisseurs d'unités affichent aussitôt le résultat
F4 ou Alt+Bas — ouvrir une liste
Espace sur ⇅ — échanger De et Vers
Échap — annuler l'attente du service des taux

Traducteur
Ctrl+Entrée dans le texte — traduire
Tab, Maj+Tab — quitter une zone de texte
Échap — annuler l'attente de la traduction

Fenêtre
Ctrl+Tab, Ctrl+Maj+Tab — outil suivant ou précédent
Haut, Bas, Début, Fin dans la liste des outils — choisir un outil
Ctrl+C sur un résultat — le copier (Ctrl+A ou Maj+flèches le sélectionnent)
F1 — afficher cette liste ; Échap ou F1 la ferme)"},
    {"uk", "Клавіші",
     R"(Калькулятор
0–9, . або , — цифри та десятковий знак
+ - * / — дії; x — це ×, : — це ÷
^ — степінь (××)
% — відсоток
e або E після цифри — порядок числа: 1e3, 1.2e-05
Enter, Enter цифрової клавіатури або = — обчислити
Backspace — стерти останній знак (←)
Esc або Delete — очистити (C)
Ctrl+C, Ctrl+V — копіювати вираз або виділені рядки історії; вставити вираз
Стрілки, Home, End — перехід між клавішами панелі; Пробіл натискає клавішу
Enter на рядку історії — продовжити з його результату

Конвертери
Enter у полі значення — конвертувати
Введення значення, вибір одиниці — конвертери одиниць одразу показують результат
F4 або Alt+Вниз — відкрити список
Пробіл на ⇅ — поміняти місцями «З» і «У»
Esc — скасувати очікування сервісу курсів

Перекладач
Ctrl+Enter у тексті — перекласти
Tab, Shift+Tab — вийти з текстового поля
Esc — скасувати очікування перекладу

Вікно
Ctrl+Tab, Ctrl+Shift+Tab — наступний або попередній інструмент
Вгору, Вниз, Home, End у списку інструментів — вибрати інструмент
Ctrl+C на результаті — копіювати його (Ctrl+A або Shift+стрілки виділяють його)
F1 — показати цей список; Esc або F1 закриває його)"},
}};
static_assert(follows_interface_languages(kKeyList),
              "one row per interface language, in kInterfaceLanguages' order");

// The result indexes the tables without a bounds check, which holds because language_index() and
// the tables share one order and length. Row 0 is English, as English comes first in the interface
// languages.
std::size_t row_of(const QString &language) { return language_index(language).value_or(0); }

}  // namespace

QString value_too_long_line(const QString &language, qsizetype bound) {
  const std::size_t row = language_index(language).value_or(0);
  // The locale comes from the row's code, not from `language`, so an unknown language gets English
  // digits grouping along with the English sentence. A bound of 1100 reads "1,100" in English and
  // "1.100" in German.
  return QString::fromUtf8(kFormReasons[row].value_too_long)
      .arg(QLocale(QString::fromLatin1(kFormReasons[row].code)).toString(bound));
}

// `caption` is taken by value because it is trimmed here; the caller's string stays as it was.
QString unit_not_listed_line(const QString &language, QString caption) {
  const std::size_t row = language_index(language).value_or(0);
  // The sentence puts the caption in quotation marks, where its colon would look out of place.
  // Looping over colons and spaces together handles them in any order: "From :" loses the colon,
  // then the space, and leaves "From". The full-width colon is the one Chinese captions use. An
  // empty caption ends the loop at once.
  while (caption.endsWith(u':') || caption.endsWith(u'：') || caption.endsWith(u' ')) {
    caption.chop(1);
  }
  return QString::fromUtf8(kFormReasons[row].unit_not_listed).arg(caption);
}

// `date` goes into the text as given; it is neither parsed nor rewritten in the language's own
// date style.
QString rates_date_line(const QString &language, const QString &date) {
  const std::size_t row = language_index(language).value_or(0);
  return QString::fromUtf8(kRatesDate[row].text).arg(date);
}

// The age is worked out from the `today` passed in, not from the clock, so the same arguments give
// the same line.
RatesLine rates_line(const QString &language, const QString &date, QDate today) {
  const std::optional<qint64> age = stale_rates_age(date, today);
  // No age means the rates do not count as stale: the line is the plain date one, and the flag
  // keeps the cue colour off.
  if (!age) return {rates_date_line(language, date), false};
  const QString pattern = QString::fromUtf8(plural_form(kRatesAge[row_of(language)], *age));
  // Both values go in with one arg() call, which replaces %1 and %2 in a single pass, so nothing
  // inside the date can be taken for a place marker. For "en", "2026-09-29" and an age of 80, the
  // rule gives `many` and the line reads "Rates of 2026-09-29: 80 days old".
  return {pattern.arg(date, QString::number(*age)), true};
}

QString key_list_title(const QString &language) {
  return QString::fromUtf8(kKeyList[row_of(language)].title);
}

QString key_list_text(const QString &language) {
  return QString::fromUtf8(kKeyList[row_of(language)].text);
}

// Reports table by table, and by language within each table. A new table needs its own loop here,
// or its missing texts go unreported; the static_asserts look at the rows' order, not at their
// texts.
QStringList extra_text_gaps() {
  QStringList gaps;
  for (const RatesDateText &row : kRatesDate) {
    gaps << missing_entries(row.code, std::array{row.text}, {QStringLiteral("rates_date_line")},
                            "text");
  }
  for (const FormReasonTexts &row : kFormReasons) {
    // The names stand in the same order as the texts beside them, so a new field goes into both
    // lists at the same place.
    gaps << missing_entries(row.code, std::array{row.value_too_long, row.unit_not_listed},
                            {QStringLiteral("value_too_long"), QStringLiteral("unit_not_listed")},
                            "text");
  }
  for (const RatesAgeText &row : kRatesAge) {
    // All three forms are handed over whatever the row's plural rule, so a language with a single
    // form still has to fill each one.
    gaps << missing_entries(
        row.code, std::array{row.one, row.few, row.many},
        {QStringLiteral("rates_age_line (one)"), QStringLiteral("rates_age_line (few)"),
         QStringLiteral("rates_age_line (many)")},
        "text");
  }
  for (const KeyListText &row : kKeyList) {
    gaps << missing_entries(row.code, std::array{row.title, row.text},
                            {QStringLiteral("key_list_title"), QStringLiteral("key_list_text")},
                            "text");
  }
  return gaps;
}

}  // namespace mirvola
