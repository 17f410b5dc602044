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

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "Cancel"},
    {"wait.asking_rates", "Asking the rate service…"},
    {"wait.asking_translation", "Asking the translation service…"},
    {"wait.cancelled", "Cancelled."},
    {"wait.list_not_loaded", "The full list of currencies could not be loaded. %1"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "No network connection, or the service's server was not found."},
    {"failure.refused", "The service refused or dropped the connection."},
    {"failure.timed_out", "The service did not answer in time."},
    {"failure.service_error", "The service answered with an error (HTTP %1)."},
    {"failure.certificate", "The service's certificate could not be verified."},
    {"failure.unreadable", "The service's reply could not be read."},
    {"failure.rate_limited", "The translation service is limiting requests. Try again in a few minutes."},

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
};
// clang-format on

}  // namespace

extern const LanguageFile en{.code = "en", .display_name = "English", .texts = kTexts};

}  // namespace mirvola::languages
