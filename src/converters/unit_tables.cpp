#include "converters/unit_tables.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "numbers/number_text.h"

namespace mirvola {

namespace {

constexpr int kScalePlaces = 6;
constexpr int kFormulaPlaces = 4;

qsizetype position_of_id(const std::vector<Unit> &units, const char *id) {
  for (qsizetype i = 0; i < static_cast<qsizetype>(units.size()); ++i) {
    if (std::string(units[i].id) == id) return i;
  }
  throw std::logic_error(std::string("no unit ") + id);
}

// Fills in what the forms read by position.
UnitConverter finished(UnitConverter converter) {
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
         {.id = "milligram", .symbol = "mg", .conversion = {.multiply = 0.001},
          .labels = {"mg (Milligram)", "мг (Миллиграмм)", "mg (毫克)", "mg (Milligramm)", "mg (Milligramme)", "мг (Міліграм)"}},
         {.id = "gram", .symbol = "g", .conversion = {},
          .labels = {"g (Gram)", "г (Грамм)", "g (克)", "g (Gramm)", "g (Gramme)", "г (Грам)"}},
         {.id = "kilogram", .symbol = "kg", .conversion = {.multiply = 1e3},
          .labels = {"kg (Kilogram)", "кг (Килограмм)", "kg (千克)", "kg (Kilogramm)", "kg (Kilogramme)", "кг (Кілограм)"}},
         {.id = "ton", .symbol = "t", .conversion = {.multiply = 1e6},
          .labels = {"t (Ton)", "т (Тонна)", "t (吨)", "t (Tonne)", "t (Tonne)", "т (Тонна)"}},
         {.id = "kiloton", .symbol = "kt", .conversion = {.multiply = 1e9},
          .labels = {"kt (Kiloton)", "кт (Килотонна)", "kt (千吨)", "kt (Kilotonne)", "kt (Kilotonne)", "кт (Кілотонна)"}},
         {.id = "megaton", .symbol = "Mt", .conversion = {.multiply = 1e12},
          .labels = {"Mt (Megaton)", "Мт (Мегатонна)", "Mt (兆吨)", "Mt (Megatonne)", "Mt (Mégatonne)", "Мт (Мегатонна)"}},
                },
                .places = kScalePlaces,
                .initial_from = "kilogram",
                .initial_to = "ton"}),
      finished({.key = QStringLiteral("length"),
                .units = {
         {.id = "millimetre", .symbol = "mm", .conversion = {.multiply = 0.001},
          .labels = {"mm (Millimeter)", "мм (Миллиметр)", "mm (毫米)", "mm (Millimeter)", "mm (Millimètre)", "мм (Міліметр)"}},
         {.id = "centimetre", .symbol = "cm", .conversion = {.multiply = 0.01},
          .labels = {"cm (Centimeter)", "см (Сантиметр)", "cm (厘米)", "cm (Zentimeter)", "cm (Centimètre)", "см (Сантиметр)"}},
         {.id = "decimetre", .symbol = "dm", .conversion = {.multiply = 0.1},
          .labels = {"dm (Decimeter)", "дм (Дециметр)", "dm (分米)", "dm (Dezimeter)", "dm (Décimètre)", "дм (Дециметр)"}},
         {.id = "metre", .symbol = "m", .conversion = {},
          .labels = {"m (Meter)", "м (Метр)", "m (米)", "m (Meter)", "m (Mètre)", "м (Метр)"}},
         {.id = "kilometre", .symbol = "km", .conversion = {.multiply = 1e3},
          .labels = {"km (Kilometer)", "км (Километр)", "km (千米)", "km (Kilometer)", "km (Kilomètre)", "км (Кілометр)"}},
                },
                .places = kScalePlaces,
                .initial_from = "metre",
                .initial_to = "kilometre"}),
      finished({.key = QStringLiteral("volume"),
                .units = {
         {.id = "millilitre", .symbol = "ml", .conversion = {.multiply = 0.001},
          .labels = {"ml (Milliliter)", "мл (Миллилитр)", "ml (毫升)", "ml (Milliliter)", "ml (Millilitre)", "мл (Мілілітр)"}},
         {.id = "litre", .symbol = "l", .conversion = {},
          .labels = {"l (Liter)", "л (Литр)", "l (升)", "l (Liter)", "l (Litre)", "л (Літр)"}},
         {.id = "hectolitre", .symbol = "hl", .conversion = {.multiply = 100.0},
          .labels = {"hl (Hectoliter)", "гл (Гектолитр)", "hl (百升)", "hl (Hektoliter)", "hl (Hectolitre)", "гл (Гектолітр)"}},
         {.id = "cubic_metre", .symbol = "m³", .conversion = {.multiply = 1000.0},
          .labels = {"m³ (Cubic meter)", "м³ (Кубический метр)", "m³ (立方米)", "m³ (Kubikmeter)", "m³ (Mètre cube)", "м³ (Кубічний метр)"}},
                },
                .places = kScalePlaces,
                .initial_from = "litre",
                .initial_to = "cubic_metre"}),
      finished({.key = QStringLiteral("time"),
                .units = {
         {.id = "millisecond", .symbol = "ms", .conversion = {.multiply = 0.001},
          .labels = {"ms (Millisecond)", "мс (Миллисекунда)", "ms (毫秒)", "ms (Millisekunde)", "ms (Milliseconde)", "мс (Мілісекунда)"}},
         {.id = "second", .symbol = "s", .conversion = {},
          .labels = {"s (Second)", "с (Секунда)", "s (秒)", "s (Sekunde)", "s (Seconde)", "с (Секунда)"}},
         {.id = "minute", .symbol = "min", .conversion = {.multiply = 60.0},
          .labels = {"min (Minute)", "мин (Минута)", "min (分钟)", "min (Minute)", "min (Minute)", "хв (Хвилина)"}},
         {.id = "hour", .symbol = "h", .conversion = {.multiply = 3600.0},
          .labels = {"h (Hour)", "ч (Час)", "h (小时)", "h (Stunde)", "h (Heure)", "год (Година)"}},
         {.id = "day", .symbol = "d", .conversion = {.multiply = 86400.0},
          .labels = {"d (Day)", "д (День)", "d (天)", "d (Tag)", "d (Jour)", "д (День)"}},
         {.id = "week", .symbol = "week", .conversion = {.multiply = 604800.0},
          .labels = {"week (Week)", "нед (Неделя)", "week (周)", "week (Woche)", "week (Semaine)", "тиж (Тиждень)"}},
         {.id = "month", .symbol = "month", .conversion = {.multiply = 2629746.0},
          .labels = {"month (Month)", "мес (Месяц)", "month (月)", "month (Monat)", "month (Mois)", "міс (Місяць)"}},
         {.id = "year", .symbol = "year", .conversion = {.multiply = 31556952.0},
          .labels = {"year (Year)", "год (Год)", "year (年)", "year (Jahr)", "year (Année)", "рік (Рік)"}},
                },
                .places = kScalePlaces,
                .initial_from = "second",
                .initial_to = "hour"}),
      finished({.key = QStringLiteral("temperature"),
                .units = {
         {.id = "celsius", .symbol = "°C", .conversion = {},
          .labels = {"°C (Celsius)", "°C (Цельсий)", "°C (摄氏度)", "°C (Celsius)", "°C (Celsius)", "°C (Цельсій)"}},
         {.id = "fahrenheit", .symbol = "°F", .conversion = {.offset = -32.0, .multiply = 5.0, .divide = 9.0},
          .labels = {"°F (Fahrenheit)", "°F (Фаренгейт)", "°F (华氏度)", "°F (Fahrenheit)", "°F (Fahrenheit)", "°F (Фаренгейт)"}},
         {.id = "kelvin", .symbol = "K", .conversion = {.offset = -273.15},
          .labels = {"K (Kelvin)", "K (Кельвин)", "K (开尔文)", "K (Kelvin)", "K (Kelvin)", "K (Кельвін)"}},
                },
                .places = kFormulaPlaces,
                .initial_from = "celsius",
                .initial_to = "fahrenheit"}),
      finished({.key = QStringLiteral("speed"),
                .units = {
         {.id = "kilometre_per_hour", .symbol = "km/h", .conversion = {.divide = 3.6},
          .labels = {"km/h (Kilometers per hour)", "км/ч (Километры в час)", "km/h (千米/小时)", "km/h (Kilometer pro Stunde)", "km/h (Kilomètres par heure)", "км/год (Кілометри за годину)"}},
         {.id = "metre_per_second", .symbol = "m/s", .conversion = {},
          .labels = {"m/s (Meters per second)", "м/с (Метры в секунду)", "m/s (米/秒)", "m/s (Meter pro Sekunde)", "m/s (Mètres par seconde)", "м/с (Метри за секунду)"}},
         {.id = "mile_per_hour", .symbol = "mph", .conversion = {.multiply = 0.44704},
          .labels = {"mph (Miles per hour)", "миль/ч (Мили в час)", "mph (英里/小时)", "mph (Meilen pro Stunde)", "mph (Miles par heure)", "миль/год (Милі за годину)"}},
         {.id = "knot", .symbol = "knots", .conversion = {.multiply = 1852.0, .divide = 3600.0},
          .labels = {"knots (Knots)", "узлы (Узлы)", "knots (节)", "knots (Knoten)", "knots (Nœuds)", "вузли (Вузли)"}},
                },
                .places = kFormulaPlaces,
                .initial_from = "kilometre_per_hour",
                .initial_to = "metre_per_second"}),
  };
  // clang-format on
  return converters;
}

const UnitConverter &unit_converter(const QString &key) {
  for (const UnitConverter &converter : unit_converters()) {
    if (converter.key == key) return converter;
  }
  throw std::out_of_range("no unit converter " + key.toStdString());
}

QStringList unit_labels_in(const UnitConverter &converter, const QString &language) {
  const std::optional<std::size_t> index = language_index(language);
  if (!index) throw std::out_of_range("no language " + language.toStdString());
  if (converter.fixed_labels) return converter.short_units;
  QStringList labels;
  for (const Unit &unit : converter.units) labels << QString::fromUtf8(unit.labels.at(*index));
  return labels;
}

const QStringList &data_size_labels() {
  return unit_converter(QStringLiteral("data_size")).short_units;
}

std::optional<qsizetype> label_position(const QStringList &labels, const QString &text) {
  const qsizetype position = labels.indexOf(text);
  if (position < 0) return std::nullopt;
  return position;
}

double to_base_unit(const Conversion &conversion, double value) {
  if (conversion.offset != 0.0) value += conversion.offset;
  return (value * conversion.multiply) / conversion.divide;
}

double from_base_unit(const Conversion &conversion, double base) {
  const double value = (base * conversion.divide) / conversion.multiply;
  return conversion.offset != 0.0 ? value - conversion.offset : value;
}

double through_base_unit(const UnitConverter &converter, double value, qsizetype from,
                         qsizetype to) {
  const double base = to_base_unit(converter.units.at(from).conversion, value);
  return from_base_unit(converter.units.at(to).conversion, base);
}

double convert_units(const UnitConverter &converter, double value, qsizetype from, qsizetype to) {
  return round_result(through_base_unit(converter, value, from, to), converter.places);
}

QString result_line(const QString &result_word, double shown, const QString &unit) {
  return result_word + QLatin1Char(' ') + number_text(shown) + QLatin1Char(' ') + unit;
}

std::optional<QString> conversion_line(const UnitConverter &converter, const QStringList &labels,
                                       const QString &value_text, const QString &from_label,
                                       const QString &to_label, const QString &result_word) {
  const std::optional<double> value = parse_amount(value_text);
  const auto from = label_position(labels, from_label);
  const auto to = label_position(labels, to_label);
  const qsizetype unit_count = converter.short_units.size();
  if (!value || !from || !to || *from >= unit_count || *to >= unit_count) return std::nullopt;
  return result_line(result_word, convert_units(converter, *value, *from, *to),
                     converter.short_units.at(*to));
}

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

}  // namespace mirvola
