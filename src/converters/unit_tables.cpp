/*
 * Holds the tables of the unit converters and does their arithmetic and their lines of text. A
 * value is taken to a base unit by the source unit's Conversion and out of it by the reverse of
 * the target's, then rounded once. conversion_line joins the steps: it parses the amount, finds
 * both labels' positions, converts and formats. A position is the link between units, short_units
 * and the translated labels, so all three must keep one order. The tables are built on first use
 * and handed out by reference.
 */
#include "converters/unit_tables.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>
#include <string>

#include "numbers/number_text.h"
#include "shell/interface_languages.h"

namespace mirvola {

namespace {

// Places for the converters whose units differ by a factor alone, except speed, which shares
// kFormulaPlaces with temperature.
constexpr int kScalePlaces = 6;
constexpr int kFormulaPlaces = 4;

// Finds a unit's index from its id, so the tables can name their initial units and stay right when
// rows are inserted or moved.
qsizetype position_of_id(const std::vector<Unit> &units, const char *id) {
  for (qsizetype i = 0; i < static_cast<qsizetype>(units.size()); ++i) {
    // Compared as std::string, since == on two char pointers would compare addresses and not text.
    if (std::string(units[i].id) == id) return i;
  }
  // Reached when a table names an initial unit it does not list. The exception leaves the first
  // call of unit_converters(), so a misspelt id shows at once and not as a wrong default.
  throw std::logic_error(std::string("no unit ") + id);
}

// Fills in what the forms read by position.
UnitConverter finished(UnitConverter converter) {
  // Appended in the order of units, so that one index serves both lists. The symbols are UTF-8 in
  // the source, among them "°C" and "m³".
  for (const Unit &unit : converter.units) converter.short_units << QString::fromUtf8(unit.symbol);
  converter.initial_from_position = position_of_id(converter.units, converter.initial_from);
  converter.initial_to_position = position_of_id(converter.units, converter.initial_to);
  return converter;
}

}  // namespace

// Data size counts in powers of 1024 and shows the Cyrillic symbols in every
// language. The year and the month are the Gregorian calendar's: a year of
// 365.2425 days and a twelfth of it, so twelve months make one year. A knot is
// one nautical mile (1852 m) an hour, exactly 1852/3600 m/s: multiplied by
// 1852 and divided by 3600, each an exact double.
const std::vector<UnitConverter> &unit_converters() {
  // clang-format off
  static const std::vector<UnitConverter> converters{
      finished({.key = QStringLiteral("data_size"),
                .widget_prefix = "size",
                .units = {
         {.id = "byte", .symbol = "Б", .conversion = {}},
         {.id = "kibibyte", .symbol = "КБ", .conversion = {.multiply = 0x1p10}},
         {.id = "mebibyte", .symbol = "МБ", .conversion = {.multiply = 0x1p20}},
         {.id = "gibibyte", .symbol = "ГБ", .conversion = {.multiply = 0x1p30}},
         {.id = "tebibyte", .symbol = "ТБ", .conversion = {.multiply = 0x1p40}},
         {.id = "pebibyte", .symbol = "ПБ", .conversion = {.multiply = 0x1p50}},
         {.id = "exbibyte", .symbol = "ЭБ", .conversion = {.multiply = 0x1p60}},
         {.id = "zebibyte", .symbol = "ЗБ", .conversion = {.multiply = 0x1p70}},
         {.id = "yobibyte", .symbol = "ЙБ", .conversion = {.multiply = 0x1p80}},
                },
                .places = kScalePlaces,
                .initial_from = "byte",
                .initial_to = "gibibyte",
                .fixed_labels = true}),
      finished({.key = QStringLiteral("weight"),
                .units = {
         {.id = "milligram", .symbol = "mg", .conversion = {.multiply = 0.001}},
         {.id = "gram", .symbol = "g", .conversion = {}},
         {.id = "kilogram", .symbol = "kg", .conversion = {.multiply = 1e3}},
         {.id = "ton", .symbol = "t", .conversion = {.multiply = 1e6}},
         {.id = "kiloton", .symbol = "kt", .conversion = {.multiply = 1e9}},
         {.id = "megaton", .symbol = "Mt", .conversion = {.multiply = 1e12}},
                },
                .places = kScalePlaces,
                .initial_from = "kilogram",
                .initial_to = "ton"}),
      finished({.key = QStringLiteral("length"),
                .widget_prefix = "len",
                .units = {
         {.id = "millimetre", .symbol = "mm", .conversion = {.multiply = 0.001}},
         {.id = "centimetre", .symbol = "cm", .conversion = {.multiply = 0.01}},
         {.id = "decimetre", .symbol = "dm", .conversion = {.multiply = 0.1}},
         {.id = "metre", .symbol = "m", .conversion = {}},
         {.id = "kilometre", .symbol = "km", .conversion = {.multiply = 1e3}},
                },
                .places = kScalePlaces,
                .initial_from = "metre",
                .initial_to = "kilometre"}),
      finished({.key = QStringLiteral("volume"),
                .widget_prefix = "vol",
                .units = {
         {.id = "millilitre", .symbol = "ml", .conversion = {.multiply = 0.001}},
         {.id = "litre", .symbol = "l", .conversion = {}},
         {.id = "hectolitre", .symbol = "hl", .conversion = {.multiply = 100.0}},
         {.id = "cubic_metre", .symbol = "m³", .conversion = {.multiply = 1000.0}},
                },
                .places = kScalePlaces,
                .initial_from = "litre",
                .initial_to = "cubic_metre"}),
      finished({.key = QStringLiteral("time"),
                .units = {
         {.id = "millisecond", .symbol = "ms", .conversion = {.multiply = 0.001}},
         {.id = "second", .symbol = "s", .conversion = {}},
         {.id = "minute", .symbol = "min", .conversion = {.multiply = 60.0}},
         {.id = "hour", .symbol = "h", .conversion = {.multiply = 3600.0}},
         {.id = "day", .symbol = "d", .conversion = {.multiply = 86400.0}},
         {.id = "week", .symbol = "week", .conversion = {.multiply = 604800.0}},
         {.id = "month", .symbol = "month", .conversion = {.multiply = 2629746.0}},
         {.id = "year", .symbol = "year", .conversion = {.multiply = 31556952.0}},
                },
                .places = kScalePlaces,
                .initial_from = "second",
                .initial_to = "hour"}),
      finished({.key = QStringLiteral("temperature"),
                .widget_prefix = "temp",
                .units = {
         {.id = "celsius", .symbol = "°C", .conversion = {}},
         {.id = "fahrenheit", .symbol = "°F", .conversion = {.offset = -32.0, .multiply = 5.0, .divide = 9.0}},
         {.id = "kelvin", .symbol = "K", .conversion = {.offset = -273.15}},
                },
                .places = kFormulaPlaces,
                .initial_from = "celsius",
                .initial_to = "fahrenheit"}),
      finished({.key = QStringLiteral("speed"),
                .units = {
         {.id = "kilometre_per_hour", .symbol = "km/h", .conversion = {.divide = 3.6}},
         {.id = "metre_per_second", .symbol = "m/s", .conversion = {}},
         {.id = "mile_per_hour", .symbol = "mph", .conversion = {.multiply = 0.44704}},
         {.id = "knot", .symbol = "knots", .conversion = {.multiply = 1852.0, .divide = 3600.0}},
                },
                .places = kFormulaPlaces,
                .initial_from = "kilometre_per_hour",
                .initial_to = "metre_per_second"}),
  };
  // clang-format on
  return converters;
}

// Finds a converter by its exact key. The reference points into the static table and stays valid
// while the program runs, so callers may keep it. An unknown key throws, as there is no converter
// to fall back on.
const UnitConverter &unit_converter(const QString &key) {
  for (const UnitConverter &converter : unit_converters()) {
    if (converter.key == key) return converter;
  }
  throw std::out_of_range("no unit converter " + key.toStdString());
}

// Joins converter key and unit id, for example "unit.length.metre". Renaming either one also
// changes the key the translation is looked up by.
QString unit_text_key(const UnitConverter &converter, const Unit &unit) {
  return QStringLiteral("unit.") + converter.key + QLatin1Char('.') + QLatin1String(unit.id);
}

QStringList unit_labels_in(const UnitConverter &converter, const QString &language) {
  // Checked before fixed_labels, so an unknown language throws even for data size, whose labels
  // don't depend on it.
  if (!language_index(language)) throw std::out_of_range("no language " + language.toStdString());
  if (converter.fixed_labels) return converter.short_units;
  QStringList labels;
  for (const Unit &unit : converter.units)
    labels << ui_text(language, unit_text_key(converter, unit));
  return labels;
}

// A converter without a prefix of its own uses its key: weight gives "weight", while length gives
// "len".
QString widget_prefix(const UnitConverter &converter) {
  return converter.widget_prefix ? QString::fromLatin1(converter.widget_prefix) : converter.key;
}

const QStringList &data_size_labels() {
  return unit_converter(QStringLiteral("data_size")).short_units;
}

// Matches the whole text, case included, and gives the first position if a label occurs twice. A
// text that is not in the list gives std::nullopt.
std::optional<qsizetype> label_position(const QStringList &labels, const QString &text) {
  const qsizetype position = labels.indexOf(text);
  if (position < 0) return std::nullopt;
  return position;
}

// Offset first, then scale: 212 °F is (212 - 32) * 5 / 9 = 100 °C. Multiplying before dividing
// keeps the steps whole here, 900 / 9, where 5 / 9 alone would already be inexact.
double to_base_unit(const Conversion &conversion, double value) {
  // Skipping a zero offset keeps the sign of a negative zero, which adding 0.0 would lose.
  if (conversion.offset != 0.0) value += conversion.offset;
  return (value * conversion.multiply) / conversion.divide;
}

// Undoes to_base_unit in reverse order, scale first and offset last: 100 °C is 100 * 9 / 5 = 180,
// and 180 - (-32) = 212 °F. A change to the order in one of the two must be made in the other.
double from_base_unit(const Conversion &conversion, double base) {
  const double value = (base * conversion.divide) / conversion.multiply;
  return conversion.offset != 0.0 ? value - conversion.offset : value;
}

// Gives the unrounded result. From km/h to knots, 36 becomes 36 / 3.6 = 10 m/s and then 10 * 3600
// / 1852, about 19.438. Both positions go through the vector's at(), so one out of range throws
// std::out_of_range.
double through_base_unit(const UnitConverter &converter, double value, qsizetype from,
                         qsizetype to) {
  const double base = to_base_unit(converter.units.at(from).conversion, value);
  return from_base_unit(converter.units.at(to).conversion, base);
}

// Rounds only the final value. Were the base rounded too, 100 km/h would become 27.7778 m/s and
// return as 100.0001 km/h.
double convert_units(const UnitConverter &converter, double value, qsizetype from, qsizetype to) {
  return round_result(through_base_unit(converter, value, from, to), converter.places);
}

// Writes the number without rounding it to any converter's places; convert_units here and
// converted_amount for currencies do that beforehand.
QString result_line(const QString &result_word, double shown, const QString &unit) {
  return result_word + QLatin1Char(' ') + number_text(shown) + QLatin1Char(' ') + unit;
}

// Gives std::nullopt for an amount that does not parse or a label that is not in the list. The
// result carries the target's short symbol, such as "km", and not the label chosen in the box.
std::optional<QString> conversion_line(const UnitConverter &converter, const QStringList &labels,
                                       const QString &value_text, const QString &from_label,
                                       const QString &to_label, const QString &result_word) {
  const std::optional<double> value = parse_amount(value_text);
  const auto from = label_position(labels, from_label);
  const auto to = label_position(labels, to_label);
  // The labels come from the caller and may outnumber the units. A position past the last unit is
  // refused here, before it is used as an index.
  const qsizetype unit_count = converter.short_units.size();
  if (!value || !from || !to || *from >= unit_count || *to >= unit_count) return std::nullopt;
  return result_line(result_word, convert_units(converter, *value, *from, *to),
                     converter.short_units.at(*to));
}

// Takes the same path as conversion_line, but input that can't be converted yet, such as an empty
// or half-typed amount, leaves the result word and a space instead of an error. Exceptions from
// the conversion end the same way.
QString live_conversion_line(const UnitConverter &converter, const QStringList &labels,
                             const QString &value_text, const QString &from_label,
                             const QString &to_label, const QString &result_word) {
  try {
    return conversion_line(converter, labels, value_text, from_label, to_label, result_word)
        .value_or(result_word + QLatin1Char(' '));
  } catch (const std::exception &) {
    return result_word + QLatin1Char(' ');
  }
}

QString value_too_long_line(const QString &language, qsizetype bound) {
  // Written as the text is: English's way for a code that is no interface language.
  const QLocale locale(language_index(language) ? language : QStringLiteral("en"));
  // The locale groups the digits, so a bound of 1000 reads "1,000" in English.
  return ui_text(language, "reason.value_too_long").arg(locale.toString(bound));
}

QString unit_not_listed_line(const QString &language, QString caption) {
  // Strips colons and spaces in whatever order they end the caption: "From: " loses the space,
  // then the colon. The full-width colon is a character of its own and needs its own test. An
  // empty caption ends the loop, and the caller's text is untouched because caption is a copy.
  while (caption.endsWith(u':') || caption.endsWith(u'：') || caption.endsWith(u' ')) {
    caption.chop(1);
  }
  return ui_text(language, "reason.unit_not_listed").arg(caption);
}

}  // namespace mirvola
