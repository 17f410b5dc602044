// English: every word of the interface in this language, one entry per key.
// English is the reference: every other language has exactly its keys. A new
// text is its key here, then in every other file beside it;
// interface_languages_test names each file without it, by key.

#include "shell/language_file.h"

namespace mirvola::languages {

namespace {

// clang-format off
constexpr TextRow kTexts[] = {
    // The header (the program's name, the same in every language), captions,
    // buttons and error texts
    {"app_title", "Mirvola"},
    {"language", "Language"},
    {"amount", "Amount:"},
    {"value", "Value:"},
    {"from", "From:"},
    {"to", "To:"},
    {"convert", "Convert"},
    {"result", "Result:"},
    {"text", "Text:"},
    {"translate", "Translate"},
    {"translation_error", "Translation error"},
    {"conversion_error", "Conversion error"},
    {"error", "Error"},

    // Tab names, by tab key
    {"tab.calculator", "Calculator"},
    {"tab.currency", "Currency Converter"},
    {"tab.data_size", "Data Size Converter"},
    {"tab.weight", "Weight Converter"},
    {"tab.length", "Length Converter"},
    {"tab.volume", "Volume Converter"},
    {"tab.time", "Time Converter"},
    {"tab.temperature", "Temperature Converter"},
    {"tab.speed", "Speed Converter"},
    {"tab.translator", "Translator"},

    // The currency choices when the rate service gives no list: code, " - ", name
    {"currency_fallback.USD", "USD - US Dollar"},
    {"currency_fallback.EUR", "EUR - Euro"},
    {"currency_fallback.RUB", "RUB - Russian Ruble"},

    // The translator's line when it found the language itself (%1: its English name)
    {"detected_language", "Detected language: %1"},

    // Short tab names, for a narrow window: what a tab is without the word "converter"
    {"tab_short.calculator", "Calculator"},
    {"tab_short.currency", "Currency"},
    {"tab_short.data_size", "Data size"},
    {"tab_short.weight", "Weight"},
    {"tab_short.length", "Length"},
    {"tab_short.volume", "Volume"},
    {"tab_short.time", "Time"},
    {"tab_short.temperature", "Temperature"},
    {"tab_short.speed", "Speed"},
    {"tab_short.translator", "Translator"},

    // Unit labels of the weight converter, by unit id
    {"unit.weight.milligram", "mg (Milligram)"},
    {"unit.weight.gram", "g (Gram)"},
    {"unit.weight.kilogram", "kg (Kilogram)"},
    {"unit.weight.ton", "t (Ton)"},
    {"unit.weight.kiloton", "kt (Kiloton)"},
    {"unit.weight.megaton", "Mt (Megaton)"},

    // Unit labels of the length converter, by unit id
    {"unit.length.millimetre", "mm (Millimeter)"},
    {"unit.length.centimetre", "cm (Centimeter)"},
    {"unit.length.decimetre", "dm (Decimeter)"},
    {"unit.length.metre", "m (Meter)"},
    {"unit.length.kilometre", "km (Kilometer)"},

    // Unit labels of the volume converter, by unit id
    {"unit.volume.millilitre", "ml (Milliliter)"},
    {"unit.volume.litre", "l (Liter)"},
    {"unit.volume.hectolitre", "hl (Hectoliter)"},
    {"unit.volume.cubic_metre", "m³ (Cubic meter)"},

    // Unit labels of the time converter, by unit id
    {"unit.time.millisecond", "ms (Millisecond)"},
    {"unit.time.second", "s (Second)"},
    {"unit.time.minute", "min (Minute)"},
    {"unit.time.hour", "h (Hour)"},
    {"unit.time.day", "d (Day)"},
    {"unit.time.week", "week (Week)"},
    {"unit.time.month", "month (Month)"},
    {"unit.time.year", "year (Year)"},

    // Unit labels of the temperature converter, by unit id
    {"unit.temperature.celsius", "°C (Celsius)"},
    {"unit.temperature.fahrenheit", "°F (Fahrenheit)"},
    {"unit.temperature.kelvin", "K (Kelvin)"},

    // Unit labels of the speed converter, by unit id
    {"unit.speed.kilometre_per_hour", "km/h (Kilometers per hour)"},
    {"unit.speed.metre_per_second", "m/s (Meters per second)"},
    {"unit.speed.mile_per_hour", "mph (Miles per hour)"},
    {"unit.speed.knot", "knots (Knots)"},

    // Which day's rates a currency result used (%1: the date, YYYY-MM-DD)
    {"rates_date", "Rates of %1"},

    // How a word that follows a count changes with it: the rule that picks
    // .one, .few or .many (one_other, zero_one_other, east_slavic, single_form)
    {"plural_rule", "one_other"},

    // Rates older than a few days, with their age (%1: the date, %2: the count
    // of days), in the forms plural_rule picks
    {"rates_age.one", "Rates of %1: %2 day old"},
    {"rates_age.few", "Rates of %1: %2 days old"},
    {"rates_age.many", "Rates of %1: %2 days old"},

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "Cancel"},
    {"wait.asking_rates", "Asking the rate service…"},
    {"wait.asking_translation", "Asking the translation service…"},
    {"wait.cancelled", "Cancelled."},
    {"wait.list_not_loaded", "The full list of currencies could not be loaded. %1"},
    {"wait.loading_list", "Loading the full list of currencies…"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "No network connection, or the service's server was not found."},
    {"failure.refused", "The service refused or dropped the connection."},
    {"failure.timed_out", "The service did not answer in time."},
    {"failure.service_error", "The service answered with an error (HTTP %1)."},
    {"failure.certificate", "The service's certificate could not be verified."},
    {"failure.unreadable", "The service's reply could not be read."},
    {"failure.rate_limited", "The translation service is limiting requests. Try again in a few minutes."},

    // Why a converter could not convert, under its error text (%1: the bound on
    // a value's length, or the caption of the box without its colon)
    {"reason.value_too_long", "A value holds at most %1 characters."},
    {"reason.unit_not_listed", "The “%1” box holds no unit from its list."},

    // Why the calculator did not take a key or text (%1: the character, or the paste limit),
    // and its history's menu item that recalls a line's result
    {"cue.not_a_key", "“%1” is not a calculator key"},
    {"cue.percent_needs_a_number", "“%” works on a single number only"},
    {"cue.too_long_to_paste", "Too long to paste: more than %1 characters"},
    {"cue.nothing_to_paste", "The clipboard holds no text"},
    {"cue.left_out", "Not calculated: “%1” is not a calculator key; erase back to it with ← or clear with C"},
    {"cue.empty_display", "empty"},
    {"cue.space", "space"},
    {"cue.use_result", "Use this result"},

    // Spoken names of controls without a caption, by key or object name
    {"spoken.clear", "clear"},
    {"spoken.backspace", "backspace"},
    {"spoken.percent", "percent"},
    {"spoken.divide", "divide"},
    {"spoken.multiply", "multiply"},
    {"spoken.minus", "minus"},
    {"spoken.plus", "plus"},
    {"spoken.point", "point"},
    {"spoken.equals", "equals"},
    {"spoken.calc_display", "Calculator display"},
    {"spoken.history_text", "Calculation history"},
    {"spoken.trans_output", "Translation"},
    {"spoken.ScrollLeftButton", "Scroll up"},
    {"spoken.ScrollRightButton", "Scroll down"},
    {"spoken.swap", "Swap From and To"},

    // The list of keys F1 shows: its title and its lines, by tool under the
    // tool's name, one "keys — what they do" a line
    {"key_list.title", "Keys"},
    {"key_list.text", R"(Calculator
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
};
// clang-format on

}  // namespace

extern const LanguageFile en{.code = "en", .display_name = "English", .texts = kTexts};

}  // namespace mirvola::languages
