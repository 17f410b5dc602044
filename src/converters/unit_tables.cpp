#include "converters/unit_tables.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "numbers/number_text.h"

namespace mirvola {

namespace {

constexpr int kScalePlaces = 6;
constexpr int kFormulaPlaces = 4;

// A unit tied to its base unit by a formula each way rather than one factor.
struct Formula {
  QString unit;
  double (*to_base)(double);
  double (*from_base)(double);
};

// The first formula whose unit matches; the last one serves every other unit.
const Formula &formula_for(std::span<const Formula> formulas, const QString &unit) {
  for (const Formula &formula : formulas.first(formulas.size() - 1)) {
    if (formula.unit == unit) return formula;
  }
  return formulas.back();
}

double through_formulas(std::span<const Formula> formulas, double value, const QString &from_unit,
                        const QString &to_unit) {
  const double base = formula_for(formulas, from_unit).to_base(value);
  return formula_for(formulas, to_unit).from_base(base);
}

// Each step is one double operation, in this grouping, so results match to the last bit.
std::span<const Formula> temperature_formulas() {
  static const Formula formulas[] = {
      {QStringLiteral("°C"), [](double v) { return v; }, [](double c) { return c; }},
      {QStringLiteral("°F"), [](double v) { return ((v - 32.0) * 5.0) / 9.0; },
       [](double c) { return ((c * 9.0) / 5.0) + 32.0; }},
      {QStringLiteral("K"), [](double v) { return v - 273.15; },
       [](double c) { return c + 273.15; }},
  };
  return formulas;
}

// The knot is 0.514444 m/s as written, not 1852/3600.
std::span<const Formula> speed_formulas() {
  static const Formula formulas[] = {
      {QStringLiteral("km/h"), [](double v) { return v / 3.6; },
       [](double ms) { return ms * 3.6; }},
      {QStringLiteral("m/s"), [](double v) { return v; }, [](double ms) { return ms; }},
      {QStringLiteral("mph"), [](double v) { return v * 0.44704; },
       [](double ms) { return ms / 0.44704; }},
      {QStringLiteral("knots"), [](double v) { return v * 0.514444; },
       [](double ms) { return ms / 0.514444; }},
  };
  return formulas;
}

std::vector<double> powers_of_1024(int count) {
  std::vector<double> factors;
  for (int i = 0; i < count; ++i) factors.push_back(std::ldexp(1.0, 10 * i));
  return factors;
}

// Powers of ten raised in double arithmetic: the nearest doubles to 0.001, 0.01, 0.1.
std::vector<double> powers_of_ten(std::initializer_list<int> exponents) {
  std::vector<double> factors;
  for (int exponent : exponents) factors.push_back(std::pow(10.0, exponent));
  return factors;
}

}  // namespace

const QStringList &data_size_labels() {
  static const QStringList labels{
      QStringLiteral("Б"),  QStringLiteral("КБ"), QStringLiteral("МБ"),
      QStringLiteral("ГБ"), QStringLiteral("ТБ"), QStringLiteral("ПБ"),
      QStringLiteral("ЭБ"), QStringLiteral("ЗБ"), QStringLiteral("ЙБ"),
  };
  return labels;
}

const std::vector<UnitConverter> &unit_converters() {
  // A year of 365.25 days, a month of a twelfth of 365.2425 days.
  static const std::vector<UnitConverter> converters{
      {QStringLiteral("data_size"), data_size_labels(), powers_of_1024(9), nullptr, kScalePlaces,
       0, 3, true},
      {QStringLiteral("weight"), {"mg", "g", "kg", "t", "kt", "Mt"},
       {0.001, 1.0, 1e3, 1e6, 1e9, 1e12}, nullptr, kScalePlaces, 2, 3, false},
      {QStringLiteral("length"), {"mm", "cm", "dm", "m", "km"}, powers_of_ten({-3, -2, -1, 0, 3}),
       nullptr, kScalePlaces, 3, 4, false},
      {QStringLiteral("volume"), {"ml", "l", "hl", QStringLiteral("m³")},
       {0.001, 1.0, 100.0, 1000.0}, nullptr, kScalePlaces, 1, 3, false},
      {QStringLiteral("time"), {"ms", "s", "min", "h", "d", "week", "month", "year"},
       {0.001, 1.0, 60.0, 3600.0, 86400.0, 604800.0, 2629746.0, 31557600.0}, nullptr,
       kScalePlaces, 1, 3, false},
      {QStringLiteral("temperature"), {QStringLiteral("°C"), QStringLiteral("°F"), "K"}, {},
       &temperature_through_celsius, kFormulaPlaces, 0, 1, false},
      {QStringLiteral("speed"), {"km/h", "m/s", "mph", "knots"}, {},
       &speed_through_metres_per_second, kFormulaPlaces, 0, 1, false},
  };
  return converters;
}

const UnitConverter &unit_converter(const QString &key) {
  for (const UnitConverter &converter : unit_converters()) {
    if (converter.key == key) return converter;
  }
  throw std::out_of_range("no unit converter " + key.toStdString());
}

std::optional<qsizetype> label_position(const QStringList &labels, const QString &text) {
  const qsizetype position = labels.indexOf(text);
  if (position < 0) return std::nullopt;
  return position;
}

double through_base_unit(double value, double from_factor, double to_factor) {
  const double base = value * from_factor;
  return base / to_factor;
}

double temperature_through_celsius(double value, const QString &from_unit, const QString &to_unit) {
  return through_formulas(temperature_formulas(), value, from_unit, to_unit);
}

double speed_through_metres_per_second(double value, const QString &from_unit,
                                       const QString &to_unit) {
  return through_formulas(speed_formulas(), value, from_unit, to_unit);
}

double convert_units(const UnitConverter &converter, double value, qsizetype from, qsizetype to) {
  const double unrounded =
      converter.factors.empty()
          ? converter.through_base(value, converter.short_units.at(from),
                                   converter.short_units.at(to))
          : through_base_unit(value, converter.factors.at(from), converter.factors.at(to));
  return round_places(unrounded, converter.places);
}

QString result_line(const QString &result_word, double shown, const QString &unit) {
  return result_word + QLatin1Char(' ') + number_text(shown) + QLatin1Char(' ') + unit;
}

std::optional<QString> conversion_line(const UnitConverter &converter, const QStringList &labels,
                                       const QString &value_text, const QString &from_label,
                                       const QString &to_label, const QString &result_word) {
  const std::optional<double> value = parse_entry_number(value_text);
  const auto from = label_position(labels, from_label);
  const auto to = label_position(labels, to_label);
  const qsizetype unit_count = converter.short_units.size();
  if (!value || !from || !to || *from >= unit_count || *to >= unit_count) return std::nullopt;
  return result_line(result_word, convert_units(converter, *value, *from, *to),
                     converter.short_units.at(*to));
}

}  // namespace mirvola
