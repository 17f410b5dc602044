// Ukrainian: every word of the interface in this language, one entry per key.

#include "shell/language_file.h"

namespace mirvola::languages {

namespace {

// clang-format off
constexpr TextRow kTexts[] = {
    // The header (the program's name, the same in every language), captions,
    // buttons and error texts
    {"app_title", "Mirvola"},
    {"language", "Мова"},
    {"amount", "Сума:"},
    {"value", "Значення:"},
    {"from", "З:"},
    {"to", "У:"},
    {"convert", "Конвертувати"},
    {"result", "Результат:"},
    {"text", "Текст:"},
    {"translate", "Перекласти"},
    {"translation_error", "Помилка перекладу"},
    {"conversion_error", "Помилка конвертації"},
    {"error", "Помилка"},

    // Tab names, by tab key
    {"tab.calculator", "Калькулятор"},
    {"tab.currency", "Конвертер валют"},
    {"tab.data_size", "Конвертер розмірів"},
    {"tab.weight", "Конвертер ваги"},
    {"tab.length", "Конвертер довжини"},
    {"tab.volume", "Конвертер об’єму"},
    {"tab.time", "Конвертер часу"},
    {"tab.temperature", "Конвертер температури"},
    {"tab.speed", "Конвертер швидкості"},
    {"tab.translator", "Перекладач"},

    // The currency choices when the rate service gives no list: code, " - ", name
    {"currency_fallback.USD", "USD - Долар США"},
    {"currency_fallback.EUR", "EUR - Євро"},
    {"currency_fallback.RUB", "RUB - Російський рубль"},

    // The translator's line when it found the language itself (%1: its English name)
    {"detected_language", "Визначено мову: %1"},

    // Short tab names, for a narrow window: what a tab is without the word "converter"
    {"tab_short.calculator", "Калькулятор"},
    {"tab_short.currency", "Валюти"},
    {"tab_short.data_size", "Дані"},
    {"tab_short.weight", "Вага"},
    {"tab_short.length", "Довжина"},
    {"tab_short.volume", "Об’єм"},
    {"tab_short.time", "Час"},
    {"tab_short.temperature", "Температура"},
    {"tab_short.speed", "Швидкість"},
    {"tab_short.translator", "Перекладач"},

    // Unit labels of the weight converter, by unit id
    {"unit.weight.milligram", "мг (Міліграм)"},
    {"unit.weight.gram", "г (Грам)"},
    {"unit.weight.kilogram", "кг (Кілограм)"},
    {"unit.weight.ton", "т (Тонна)"},
    {"unit.weight.kiloton", "кт (Кілотонна)"},
    {"unit.weight.megaton", "Мт (Мегатонна)"},

    // Unit labels of the length converter, by unit id
    {"unit.length.millimetre", "мм (Міліметр)"},
    {"unit.length.centimetre", "см (Сантиметр)"},
    {"unit.length.decimetre", "дм (Дециметр)"},
    {"unit.length.metre", "м (Метр)"},
    {"unit.length.kilometre", "км (Кілометр)"},

    // Unit labels of the volume converter, by unit id
    {"unit.volume.millilitre", "мл (Мілілітр)"},
    {"unit.volume.litre", "л (Літр)"},
    {"unit.volume.hectolitre", "гл (Гектолітр)"},
    {"unit.volume.cubic_metre", "м³ (Кубічний метр)"},

    // Unit labels of the time converter, by unit id
    {"unit.time.millisecond", "мс (Мілісекунда)"},
    {"unit.time.second", "с (Секунда)"},
    {"unit.time.minute", "хв (Хвилина)"},
    {"unit.time.hour", "год (Година)"},
    {"unit.time.day", "д (День)"},
    {"unit.time.week", "тиж (Тиждень)"},
    {"unit.time.month", "міс (Місяць)"},
    {"unit.time.year", "рік (Рік)"},

    // Unit labels of the temperature converter, by unit id
    {"unit.temperature.celsius", "°C (Цельсій)"},
    {"unit.temperature.fahrenheit", "°F (Фаренгейт)"},
    {"unit.temperature.kelvin", "K (Кельвін)"},

    // Unit labels of the speed converter, by unit id
    {"unit.speed.kilometre_per_hour", "км/год (Кілометри за годину)"},
    {"unit.speed.metre_per_second", "м/с (Метри за секунду)"},
    {"unit.speed.mile_per_hour", "миль/год (Милі за годину)"},
    {"unit.speed.knot", "вузли (Вузли)"},

    // Which day's rates a currency result used (%1: the date, YYYY-MM-DD)
    {"rates_date", "Курси на %1"},

    // How a word that follows a count changes with it: the rule that picks
    // .one, .few or .many (one_other, zero_one_other, east_slavic, single_form)
    {"plural_rule", "east_slavic"},

    // Rates older than a few days, with their age (%1: the date, %2: the count
    // of days), in the forms plural_rule picks
    {"rates_age.one", "Курси на %1: застаріли на %2 день"},
    {"rates_age.few", "Курси на %1: застаріли на %2 дні"},
    {"rates_age.many", "Курси на %1: застаріли на %2 днів"},

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "Скасувати"},
    {"wait.asking_rates", "Запит до служби курсів…"},
    {"wait.asking_translation", "Запит до служби перекладу…"},
    {"wait.cancelled", "Скасовано."},
    {"wait.list_not_loaded", "Не вдалося завантажити повний список валют. %1"},
    {"wait.loading_list", "Завантаження повного списку валют…"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "Немає підключення до мережі, або сервер служби не знайдено."},
    {"failure.refused", "Служба відхилила або розірвала з’єднання."},
    {"failure.timed_out", "Служба не відповіла вчасно."},
    {"failure.service_error", "Служба відповіла помилкою (HTTP %1)."},
    {"failure.certificate", "Не вдалося перевірити сертифікат служби."},
    {"failure.unreadable", "Не вдалося прочитати відповідь служби."},
    {"failure.rate_limited", "Сервіс перекладу обмежує кількість запитів. Спробуйте ще раз за кілька хвилин."},

    // Why a converter could not convert, under its error text (%1: the bound on
    // a value's length, or the caption of the box without its colon)
    {"reason.value_too_long", "Значення може містити не більше %1 символів."},
    {"reason.unit_not_listed", "У полі «%1» немає одиниці зі списку."},

    // Why the calculator did not take a key or text (%1: the character, or the paste limit),
    // and its history's menu item that recalls a line's result
    {"cue.not_a_key", "У калькулятора немає клавіші «%1»"},
    {"cue.percent_needs_a_number", "Клавіша «%» діє лише на одне число"},
    {"cue.too_long_to_paste", "Задовгий текст для вставлення: понад %1 знаків"},
    {"cue.nothing_to_paste", "У буфері обміну немає тексту"},
    {"cue.left_out", "Не обчислено: «%1» — не клавіша калькулятора; зітріть до цього знака клавішею ← або очистьте все клавішею C"},
    {"cue.empty_display", "порожньо"},
    {"cue.space", "пробіл"},
    {"cue.use_result", "Взяти цей результат"},

    // Spoken names of controls without a caption, by key or object name
    {"spoken.clear", "очистити"},
    {"spoken.backspace", "стерти"},
    {"spoken.percent", "відсоток"},
    {"spoken.divide", "поділити"},
    {"spoken.multiply", "помножити"},
    {"spoken.minus", "мінус"},
    {"spoken.plus", "плюс"},
    {"spoken.point", "крапка"},
    {"spoken.equals", "дорівнює"},
    {"spoken.calc_display", "Табло калькулятора"},
    {"spoken.history_text", "Історія обчислень"},
    {"spoken.trans_output", "Переклад"},
    {"spoken.ScrollLeftButton", "Прокрутити вгору"},
    {"spoken.ScrollRightButton", "Прокрутити вниз"},
    {"spoken.swap", "Поміняти місцями «З» і «У»"},

    // The list of keys F1 shows: its title and its lines, by tool under the
    // tool's name, one "keys — what they do" a line
    {"key_list.title", "Клавіші"},
    {"key_list.text", R"(Калькулятор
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
};
// clang-format on

}  // namespace

extern const LanguageFile uk{.code = "uk", .display_name = "Українська", .texts = kTexts};

}  // namespace mirvola::languages
