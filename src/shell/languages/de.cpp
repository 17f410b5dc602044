// German: every word of the interface in this language, one entry per key.

#include "shell/language_file.h"

namespace mirvola::languages {

namespace {

// clang-format off
constexpr TextRow kTexts[] = {
    // The header (the program's name, the same in every language), captions,
    // buttons and error texts
    {"app_title", "Mirvola"},
    {"language", "Sprache"},
    {"amount", "Betrag:"},
    {"value", "Wert:"},
    {"from", "Von:"},
    {"to", "Nach:"},
    {"convert", "Umrechnen"},
    {"result", "Ergebnis:"},
    {"text", "Text:"},
    {"translate", "Übersetzen"},
    {"translation_error", "Übersetzungsfehler"},
    {"conversion_error", "Umrechnungsfehler"},
    {"error", "Fehler"},

    // Tab names, by tab key
    {"tab.calculator", "Rechner"},
    {"tab.currency", "Währungsrechner"},
    {"tab.data_size", "Datengrößen-Umrechner"},
    {"tab.weight", "Gewichtsumrechner"},
    {"tab.length", "Längenumrechner"},
    {"tab.volume", "Volumenumrechner"},
    {"tab.time", "Zeitumrechner"},
    {"tab.temperature", "Temperaturumrechner"},
    {"tab.speed", "Geschwindigkeitsumrechner"},
    {"tab.translator", "Übersetzer"},

    // The currency choices when the rate service gives no list: code, " - ", name
    {"currency_fallback.USD", "USD - US-Dollar"},
    {"currency_fallback.EUR", "EUR - Euro"},
    {"currency_fallback.RUB", "RUB - Russischer Rubel"},

    // The translator's line when it found the language itself (%1: its English name)
    {"detected_language", "Erkannte Sprache: %1"},

    // Short tab names, for a narrow window: what a tab is without the word "converter"
    {"tab_short.calculator", "Rechner"},
    {"tab_short.currency", "Währung"},
    {"tab_short.data_size", "Datengröße"},
    {"tab_short.weight", "Gewicht"},
    {"tab_short.length", "Länge"},
    {"tab_short.volume", "Volumen"},
    {"tab_short.time", "Zeit"},
    {"tab_short.temperature", "Temperatur"},
    {"tab_short.speed", "Tempo"},
    {"tab_short.translator", "Übersetzer"},

    // Unit labels of the weight converter, by unit id
    {"unit.weight.milligram", "mg (Milligramm)"},
    {"unit.weight.gram", "g (Gramm)"},
    {"unit.weight.kilogram", "kg (Kilogramm)"},
    {"unit.weight.ton", "t (Tonne)"},
    {"unit.weight.kiloton", "kt (Kilotonne)"},
    {"unit.weight.megaton", "Mt (Megatonne)"},

    // Unit labels of the length converter, by unit id
    {"unit.length.millimetre", "mm (Millimeter)"},
    {"unit.length.centimetre", "cm (Zentimeter)"},
    {"unit.length.decimetre", "dm (Dezimeter)"},
    {"unit.length.metre", "m (Meter)"},
    {"unit.length.kilometre", "km (Kilometer)"},

    // Unit labels of the volume converter, by unit id
    {"unit.volume.millilitre", "ml (Milliliter)"},
    {"unit.volume.litre", "l (Liter)"},
    {"unit.volume.hectolitre", "hl (Hektoliter)"},
    {"unit.volume.cubic_metre", "m³ (Kubikmeter)"},

    // Unit labels of the time converter, by unit id
    {"unit.time.millisecond", "ms (Millisekunde)"},
    {"unit.time.second", "s (Sekunde)"},
    {"unit.time.minute", "min (Minute)"},
    {"unit.time.hour", "h (Stunde)"},
    {"unit.time.day", "d (Tag)"},
    {"unit.time.week", "week (Woche)"},
    {"unit.time.month", "month (Monat)"},
    {"unit.time.year", "year (Jahr)"},

    // Unit labels of the temperature converter, by unit id
    {"unit.temperature.celsius", "°C (Celsius)"},
    {"unit.temperature.fahrenheit", "°F (Fahrenheit)"},
    {"unit.temperature.kelvin", "K (Kelvin)"},

    // Unit labels of the speed converter, by unit id
    {"unit.speed.kilometre_per_hour", "km/h (Kilometer pro Stunde)"},
    {"unit.speed.metre_per_second", "m/s (Meter pro Sekunde)"},
    {"unit.speed.mile_per_hour", "mph (Meilen pro Stunde)"},
    {"unit.speed.knot", "knots (Knoten)"},

    // Which day's rates a currency result used (%1: the date, YYYY-MM-DD)
    {"rates_date", "Kurse vom %1"},

    // How a word that follows a count changes with it: the rule that picks
    // .one, .few or .many (one_other, zero_one_other, east_slavic, single_form)
    {"plural_rule", "one_other"},

    // Rates older than a few days, with their age (%1: the date, %2: the count
    // of days), in the forms plural_rule picks
    {"rates_age.one", "Kurse vom %1: %2 Tag alt"},
    {"rates_age.few", "Kurse vom %1: %2 Tage alt"},
    {"rates_age.many", "Kurse vom %1: %2 Tage alt"},

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "Abbrechen"},
    {"wait.asking_rates", "Kursdienst wird abgefragt …"},
    {"wait.asking_translation", "Übersetzungsdienst wird abgefragt …"},
    {"wait.cancelled", "Abgebrochen."},
    {"wait.list_not_loaded", "Die vollständige Währungsliste konnte nicht geladen werden. %1"},
    {"wait.loading_list", "Die vollständige Währungsliste wird geladen …"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "Keine Netzwerkverbindung, oder der Server des Dienstes wurde nicht gefunden."},
    {"failure.refused", "Der Dienst hat die Verbindung abgelehnt oder abgebrochen."},
    {"failure.timed_out", "Der Dienst hat nicht rechtzeitig geantwortet."},
    {"failure.service_error", "Der Dienst hat mit einem Fehler geantwortet (HTTP %1)."},
    {"failure.certificate", "Das Zertifikat des Dienstes konnte nicht überprüft werden."},
    {"failure.unreadable", "Die Antwort des Dienstes konnte nicht gelesen werden."},
    {"failure.rate_limited", "Der Übersetzungsdienst begrenzt gerade die Anfragen. Versuchen Sie es in ein paar Minuten noch einmal."},

    // Why a converter could not convert, under its error text (%1: the bound on
    // a value's length, or the caption of the box without its colon)
    {"reason.value_too_long", "Ein Wert darf höchstens %1 Zeichen lang sein."},
    {"reason.unit_not_listed", "Das Feld „%1“ enthält keine Einheit aus seiner Liste."},

    // Why the calculator did not take a key or text (%1: the character, or the paste limit),
    // and its history's menu item that recalls a line's result
    {"cue.not_a_key", "„%1“ ist keine Taste des Rechners"},
    {"cue.percent_needs_a_number", "„%“ wirkt nur auf eine einzelne Zahl"},
    {"cue.too_long_to_paste", "Zu lang zum Einfügen: mehr als %1 Zeichen"},
    {"cue.nothing_to_paste", "Die Zwischenablage enthält keinen Text"},
    {"cue.left_out", "Nicht berechnet: „%1“ ist keine Taste des Rechners; mit ← bis dorthin löschen oder mit C alles löschen"},
    {"cue.empty_display", "leer"},
    {"cue.space", "Leerzeichen"},
    {"cue.use_result", "Dieses Ergebnis verwenden"},

    // Spoken names of controls without a caption, by key or object name
    {"spoken.clear", "löschen"},
    {"spoken.backspace", "Rücktaste"},
    {"spoken.percent", "Prozent"},
    {"spoken.divide", "geteilt durch"},
    {"spoken.multiply", "mal"},
    {"spoken.minus", "minus"},
    {"spoken.plus", "plus"},
    {"spoken.point", "Punkt"},
    {"spoken.equals", "gleich"},
    {"spoken.calc_display", "Rechneranzeige"},
    {"spoken.history_text", "Rechenverlauf"},
    {"spoken.trans_output", "Übersetzung"},
    {"spoken.ScrollLeftButton", "Nach oben blättern"},
    {"spoken.ScrollRightButton", "Nach unten blättern"},
    {"spoken.swap", "Von und Nach tauschen"},

    // The list of keys F1 shows: its title and its lines, by tool under the
    // tool's name, one "keys — what they do" a line
    {"key_list.title", "Tasten"},
    {"key_list.text", R"(Rechner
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
};
// clang-format on

}  // namespace

extern const LanguageFile de{.code = "de", .display_name = "Deutsch", .texts = kTexts};

}  // namespace mirvola::languages
