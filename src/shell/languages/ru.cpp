// Russian: every word of the interface in this language, one entry per key.

#include "shell/language_file.h"

namespace mirvola::languages {

namespace {

// clang-format off
constexpr TextRow kTexts[] = {
    // The header (the program's name, the same in every language), captions,
    // buttons and error texts
    {"app_title", "Mirvola"},
    {"language", "Язык"},
    {"amount", "Сумма:"},
    {"value", "Значение:"},
    {"from", "Из:"},
    {"to", "В:"},
    {"convert", "Конвертировать"},
    {"result", "Результат:"},
    {"text", "Текст:"},
    {"translate", "Перевести"},
    {"translation_error", "Ошибка перевода"},
    {"conversion_error", "Ошибка конвертации"},
    {"error", "Ошибка"},

    // Tab names, by tab key
    {"tab.calculator", "Калькулятор"},
    {"tab.currency", "Конвертер валют"},
    {"tab.data_size", "Конвертер размеров"},
    {"tab.weight", "Конвертер веса"},
    {"tab.length", "Конвертер длины"},
    {"tab.volume", "Конвертер объёма"},
    {"tab.time", "Конвертер времени"},
    {"tab.temperature", "Конвертер температуры"},
    {"tab.speed", "Конвертер скорости"},
    {"tab.translator", "Переводчик"},

    // The currency choices when the rate service gives no list: code, " - ", name
    {"currency_fallback.USD", "USD - Доллар США"},
    {"currency_fallback.EUR", "EUR - Евро"},
    {"currency_fallback.RUB", "RUB - Рубль"},

    // The translator's line when it found the language itself (%1: its English name)
    {"detected_language", "Определён язык: %1"},

    // Short tab names, for a narrow window: what a tab is without the word "converter"
    {"tab_short.calculator", "Калькулятор"},
    {"tab_short.currency", "Валюты"},
    {"tab_short.data_size", "Данные"},
    {"tab_short.weight", "Вес"},
    {"tab_short.length", "Длина"},
    {"tab_short.volume", "Объём"},
    {"tab_short.time", "Время"},
    {"tab_short.temperature", "Температура"},
    {"tab_short.speed", "Скорость"},
    {"tab_short.translator", "Переводчик"},

    // Unit labels of the weight converter, by unit id
    {"unit.weight.milligram", "мг (Миллиграмм)"},
    {"unit.weight.gram", "г (Грамм)"},
    {"unit.weight.kilogram", "кг (Килограмм)"},
    {"unit.weight.ton", "т (Тонна)"},
    {"unit.weight.kiloton", "кт (Килотонна)"},
    {"unit.weight.megaton", "Мт (Мегатонна)"},

    // Unit labels of the length converter, by unit id
    {"unit.length.millimetre", "мм (Миллиметр)"},
    {"unit.length.centimetre", "см (Сантиметр)"},
    {"unit.length.decimetre", "дм (Дециметр)"},
    {"unit.length.metre", "м (Метр)"},
    {"unit.length.kilometre", "км (Километр)"},

    // Unit labels of the volume converter, by unit id
    {"unit.volume.millilitre", "мл (Миллилитр)"},
    {"unit.volume.litre", "л (Литр)"},
    {"unit.volume.hectolitre", "гл (Гектолитр)"},
    {"unit.volume.cubic_metre", "м³ (Кубический метр)"},

    // Unit labels of the time converter, by unit id
    {"unit.time.millisecond", "мс (Миллисекунда)"},
    {"unit.time.second", "с (Секунда)"},
    {"unit.time.minute", "мин (Минута)"},
    {"unit.time.hour", "ч (Час)"},
    {"unit.time.day", "д (День)"},
    {"unit.time.week", "нед (Неделя)"},
    {"unit.time.month", "мес (Месяц)"},
    {"unit.time.year", "год (Год)"},

    // Unit labels of the temperature converter, by unit id
    {"unit.temperature.celsius", "°C (Цельсий)"},
    {"unit.temperature.fahrenheit", "°F (Фаренгейт)"},
    {"unit.temperature.kelvin", "K (Кельвин)"},

    // Unit labels of the speed converter, by unit id
    {"unit.speed.kilometre_per_hour", "км/ч (Километры в час)"},
    {"unit.speed.metre_per_second", "м/с (Метры в секунду)"},
    {"unit.speed.mile_per_hour", "миль/ч (Мили в час)"},
    {"unit.speed.knot", "узлы (Узлы)"},

    // Which day's rates a currency result used (%1: the date, YYYY-MM-DD)
    {"rates_date", "Курсы на %1"},

    // How a word that follows a count changes with it: the rule that picks
    // .one, .few or .many (one_other, zero_one_other, east_slavic, single_form)
    {"plural_rule", "east_slavic"},

    // Rates older than a few days, with their age (%1: the date, %2: the count
    // of days), in the forms plural_rule picks
    {"rates_age.one", "Курсы на %1: устарели на %2 день"},
    {"rates_age.few", "Курсы на %1: устарели на %2 дня"},
    {"rates_age.many", "Курсы на %1: устарели на %2 дней"},

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "Отмена"},
    {"wait.asking_rates", "Запрос к службе курсов…"},
    {"wait.asking_translation", "Запрос к службе перевода…"},
    {"wait.cancelled", "Отменено."},
    {"wait.list_not_loaded", "Не удалось загрузить полный список валют. %1"},
    {"wait.loading_list", "Загрузка полного списка валют…"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "Нет подключения к сети, или сервер службы не найден."},
    {"failure.refused", "Служба отклонила или разорвала соединение."},
    {"failure.timed_out", "Служба не ответила вовремя."},
    {"failure.service_error", "Служба ответила ошибкой (HTTP %1)."},
    {"failure.certificate", "Не удалось проверить сертификат службы."},
    {"failure.unreadable", "Не удалось прочитать ответ службы."},
    {"failure.rate_limited", "Сервис перевода ограничивает число запросов. Попробуйте ещё раз через несколько минут."},

    // Why a converter could not convert, under its error text (%1: the bound on
    // a value's length, or the caption of the box without its colon)
    {"reason.value_too_long", "Значение может содержать не более %1 символов."},
    {"reason.unit_not_listed", "В поле «%1» нет единицы из списка."},

    // Why the calculator did not take a key or text (%1: the character, or the paste limit),
    // and its history's menu item that recalls a line's result
    {"cue.not_a_key", "У калькулятора нет клавиши «%1»"},
    {"cue.percent_needs_a_number", "Клавиша «%» действует только на одно число"},
    {"cue.too_long_to_paste", "Слишком длинный текст для вставки: больше %1 знаков"},
    {"cue.nothing_to_paste", "В буфере обмена нет текста"},
    {"cue.left_out", "Не вычислено: «%1» — не клавиша калькулятора; сотрите до этого знака клавишей ← или очистите всё клавишей C"},
    {"cue.empty_display", "пусто"},
    {"cue.space", "пробел"},
    {"cue.use_result", "Взять этот результат"},

    // Spoken names of controls without a caption, by key or object name
    {"spoken.clear", "очистить"},
    {"spoken.backspace", "стереть"},
    {"spoken.percent", "процент"},
    {"spoken.divide", "разделить"},
    {"spoken.multiply", "умножить"},
    {"spoken.minus", "минус"},
    {"spoken.plus", "плюс"},
    {"spoken.point", "точка"},
    {"spoken.equals", "равно"},
    {"spoken.calc_display", "Табло калькулятора"},
    {"spoken.history_text", "История вычислений"},
    {"spoken.trans_output", "Перевод"},
    {"spoken.ScrollLeftButton", "Прокрутить вверх"},
    {"spoken.ScrollRightButton", "Прокрутить вниз"},
    {"spoken.swap", "Поменять местами «Из» и «В»"},

    // The list of keys F1 shows: its title and its lines, by tool under the
    // tool's name, one "keys — what they do" a line
    {"key_list.title", "Клавиши"},
    {"key_list.text", R"(Калькулятор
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
};
// clang-format on

}  // namespace

extern const LanguageFile ru{.code = "ru", .display_name = "Русский", .texts = kTexts};

}  // namespace mirvola::languages
