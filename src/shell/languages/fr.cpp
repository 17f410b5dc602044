// French: every word of the interface in this language, one entry per key.

#include "shell/language_file.h"

namespace mirvola::languages {

namespace {

// clang-format off
constexpr TextRow kTexts[] = {
    // The header (the program's name, the same in every language), captions,
    // buttons and error texts
    {"app_title", "Mirvola"},
    {"language", "Langue"},
    {"amount", "Montant:"},
    {"value", "Valeur:"},
    {"from", "De:"},
    {"to", "Vers:"},
    {"convert", "Convertir"},
    {"result", "Résultat:"},
    {"text", "Texte:"},
    {"translate", "Traduire"},
    {"translation_error", "Erreur de traduction"},
    {"conversion_error", "Erreur de conversion"},
    {"error", "Erreur"},

    // Tab names, by tab key
    {"tab.calculator", "Calculatrice"},
    {"tab.currency", "Convertisseur de devises"},
    {"tab.data_size", "Convertisseur de taille de données"},
    {"tab.weight", "Convertisseur de poids"},
    {"tab.length", "Convertisseur de longueur"},
    {"tab.volume", "Convertisseur de volume"},
    {"tab.time", "Convertisseur de temps"},
    {"tab.temperature", "Convertisseur de température"},
    {"tab.speed", "Convertisseur de vitesse"},
    {"tab.translator", "Traducteur"},

    // The currency choices when the rate service gives no list: code, " - ", name
    {"currency_fallback.USD", "USD - Dollar américain"},
    {"currency_fallback.EUR", "EUR - Euro"},
    {"currency_fallback.RUB", "RUB - Rouble russe"},

    // The translator's line when it found the language itself (%1: its English name)
    {"detected_language", "Langue détectée: %1"},

    // Short tab names, for a narrow window: what a tab is without the word "converter"
    {"tab_short.calculator", "Calculatrice"},
    {"tab_short.currency", "Devises"},
    {"tab_short.data_size", "Données"},
    {"tab_short.weight", "Poids"},
    {"tab_short.length", "Longueur"},
    {"tab_short.volume", "Volume"},
    {"tab_short.time", "Temps"},
    {"tab_short.temperature", "Température"},
    {"tab_short.speed", "Vitesse"},
    {"tab_short.translator", "Traducteur"},

    // Unit labels of the weight converter, by unit id
    {"unit.weight.milligram", "mg (Milligramme)"},
    {"unit.weight.gram", "g (Gramme)"},
    {"unit.weight.kilogram", "kg (Kilogramme)"},
    {"unit.weight.ton", "t (Tonne)"},
    {"unit.weight.kiloton", "kt (Kilotonne)"},
    {"unit.weight.megaton", "Mt (Mégatonne)"},

    // Unit labels of the length converter, by unit id
    {"unit.length.millimetre", "mm (Millimètre)"},
    {"unit.length.centimetre", "cm (Centimètre)"},
    {"unit.length.decimetre", "dm (Décimètre)"},
    {"unit.length.metre", "m (Mètre)"},
    {"unit.length.kilometre", "km (Kilomètre)"},

    // Unit labels of the volume converter, by unit id
    {"unit.volume.millilitre", "ml (Millilitre)"},
    {"unit.volume.litre", "l (Litre)"},
    {"unit.volume.hectolitre", "hl (Hectolitre)"},
    {"unit.volume.cubic_metre", "m³ (Mètre cube)"},

    // Unit labels of the time converter, by unit id
    {"unit.time.millisecond", "ms (Milliseconde)"},
    {"unit.time.second", "s (Seconde)"},
    {"unit.time.minute", "min (Minute)"},
    {"unit.time.hour", "h (Heure)"},
    {"unit.time.day", "d (Jour)"},
    {"unit.time.week", "week (Semaine)"},
    {"unit.time.month", "month (Mois)"},
    {"unit.time.year", "year (Année)"},

    // Unit labels of the temperature converter, by unit id
    {"unit.temperature.celsius", "°C (Celsius)"},
    {"unit.temperature.fahrenheit", "°F (Fahrenheit)"},
    {"unit.temperature.kelvin", "K (Kelvin)"},

    // Unit labels of the speed converter, by unit id
    {"unit.speed.kilometre_per_hour", "km/h (Kilomètres par heure)"},
    {"unit.speed.metre_per_second", "m/s (Mètres par seconde)"},
    {"unit.speed.mile_per_hour", "mph (Miles par heure)"},
    {"unit.speed.knot", "knots (Nœuds)"},

    // Which day's rates a currency result used (%1: the date, YYYY-MM-DD)
    {"rates_date", "Taux du %1"},

    // How a word that follows a count changes with it: the rule that picks
    // .one, .few or .many (one_other, zero_one_other, east_slavic, single_form)
    {"plural_rule", "zero_one_other"},

    // Rates older than a few days, with their age (%1: the date, %2: the count
    // of days), in the forms plural_rule picks
    {"rates_age.one", "Taux du %1 : vieux de %2 jour"},
    {"rates_age.few", "Taux du %1 : vieux de %2 jours"},
    {"rates_age.many", "Taux du %1 : vieux de %2 jours"},

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "Annuler"},
    {"wait.asking_rates", "Interrogation du service des taux…"},
    {"wait.asking_translation", "Interrogation du service de traduction…"},
    {"wait.cancelled", "Annulé."},
    {"wait.list_not_loaded", "La liste complète des devises n’a pas pu être chargée. %1"},
    {"wait.loading_list", "Chargement de la liste complète des devises…"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "Pas de connexion réseau, ou le serveur du service est introuvable."},
    {"failure.refused", "Le service a refusé ou coupé la connexion."},
    {"failure.timed_out", "Le service n’a pas répondu à temps."},
    {"failure.service_error", "Le service a répondu par une erreur (HTTP %1)."},
    {"failure.certificate", "Le certificat du service n’a pas pu être vérifié."},
    {"failure.unreadable", "La réponse du service n’a pas pu être lue."},
    {"failure.rate_limited", "Le service de traduction limite le nombre de requêtes. Réessayez dans quelques minutes."},

    // Why a converter could not convert, under its error text (%1: the bound on
    // a value's length, or the caption of the box without its colon)
    {"reason.value_too_long", "Une valeur compte au plus %1 caractères."},
    {"reason.unit_not_listed", "La case « %1 » ne contient aucune unité de sa liste."},

    // Why the calculator did not take a key or text (%1: the character, or the paste limit),
    // and its history's menu item that recalls a line's result
    {"cue.not_a_key", "« %1 » n’est pas une touche de la calculatrice"},
    {"cue.percent_needs_a_number", "« % » ne s’applique qu’à un nombre seul"},
    {"cue.too_long_to_paste", "Trop long pour être collé : plus de %1 caractères"},
    {"cue.nothing_to_paste", "Le presse-papiers ne contient pas de texte"},
    {"cue.left_out", "Non calculé : « %1 » n’est pas une touche de la calculatrice ; effacez jusqu’à ce caractère avec ← ou tout avec C"},
    {"cue.empty_display", "vide"},
    {"cue.space", "espace"},
    {"cue.use_result", "Utiliser ce résultat"},

    // Spoken names of controls without a caption, by key or object name
    {"spoken.clear", "effacer"},
    {"spoken.backspace", "retour arrière"},
    {"spoken.percent", "pourcentage"},
    {"spoken.divide", "diviser"},
    {"spoken.multiply", "multiplier"},
    {"spoken.minus", "moins"},
    {"spoken.plus", "plus"},
    {"spoken.point", "point"},
    {"spoken.equals", "égal"},
    {"spoken.calc_display", "Affichage de la calculatrice"},
    {"spoken.history_text", "Historique des calculs"},
    {"spoken.trans_output", "Traduction"},
    {"spoken.ScrollLeftButton", "Défiler vers le haut"},
    {"spoken.ScrollRightButton", "Défiler vers le bas"},
    {"spoken.swap", "Échanger De et Vers"},

    // The list of keys F1 shows: its title and its lines, by tool under the
    // tool's name, one "keys — what they do" a line
    {"key_list.title", "Touches"},
    {"key_list.text", R"(Calculatrice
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
};
// clang-format on

}  // namespace

extern const LanguageFile fr{.code = "fr", .display_name = "Français", .texts = kTexts};

}  // namespace mirvola::languages
