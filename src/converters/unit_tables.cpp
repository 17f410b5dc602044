#include "converters/unit_tables.h"

#include <cmath>
#include <span>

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

const QStringList &weight_short_units() {
  static const QStringList units{"mg", "g", "kg", "t", "kt", "Mt"};
  return units;
}

const QStringList &length_short_units() {
  static const QStringList units{"mm", "cm", "dm", "m", "km"};
  return units;
}

const QStringList &volume_short_units() {
  static const QStringList units{"ml", "l", "hl", QStringLiteral("m³")};
  return units;
}

const QStringList &time_short_units() {
  static const QStringList units{"ms", "s", "min", "h", "d", "week", "month", "year"};
  return units;
}

const QStringList &temperature_short_units() {
  static const QStringList units{QStringLiteral("°C"), QStringLiteral("°F"), "K"};
  return units;
}

const QStringList &speed_short_units() {
  static const QStringList units{"km/h", "m/s", "mph", "knots"};
  return units;
}

const std::vector<double> &data_size_factors() {
  static const std::vector<double> factors = powers_of_1024(9);
  return factors;
}

const std::vector<double> &weight_factors() {
  static const std::vector<double> factors{0.001, 1.0, 1e3, 1e6, 1e9, 1e12};
  return factors;
}

const std::vector<double> &length_factors() {
  static const std::vector<double> factors = powers_of_ten({-3, -2, -1, 0, 3});
  return factors;
}

const std::vector<double> &volume_factors() {
  static const std::vector<double> factors{0.001, 1.0, 100.0, 1000.0};
  return factors;
}

// A year of 365.25 days, a month of a twelfth of 365.2425 days.
const std::vector<double> &time_factors() {
  static const std::vector<double> factors{0.001,   1.0,      60.0,      3600.0,
                                           86400.0, 604800.0, 2629746.0, 31557600.0};
  return factors;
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

double convert_by_factors(double value, double from_factor, double to_factor) {
  return round_places(through_base_unit(value, from_factor, to_factor), kScalePlaces);
}

double temperature_through_celsius(double value, const QString &from_unit, const QString &to_unit) {
  return through_formulas(temperature_formulas(), value, from_unit, to_unit);
}

double convert_temperature_units(double value, const QString &from_unit, const QString &to_unit) {
  return round_places(temperature_through_celsius(value, from_unit, to_unit), kFormulaPlaces);
}

double speed_through_metres_per_second(double value, const QString &from_unit,
                                       const QString &to_unit) {
  return through_formulas(speed_formulas(), value, from_unit, to_unit);
}

double convert_speed_units(double value, const QString &from_unit, const QString &to_unit) {
  return round_places(speed_through_metres_per_second(value, from_unit, to_unit), kFormulaPlaces);
}

}  // namespace mirvola
