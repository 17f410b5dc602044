#pragma once
// The seven unit converters' tables and arithmetic. A unit's position in its
// list links the label shown in the combo boxes, the short unit that ends the
// result line and the factor or formula that converts it.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mirvola {

// One unit converter: its units by position, how a value converts between two
// of them, how a result is rounded and which units a new form shows. The
// labels are per language and live in the text table, except data size's.
struct UnitConverter {
  QString key;              // the tab key, also the quantity key of the `units` label lists
  QStringList short_units;  // the unit a result ends with; data size: its labels
  // Factors to the base unit, or empty where a formula, chosen by the short
  // unit, converts through the base unit.
  std::vector<double> factors;
  double (*through_base)(double value, const QString &from_unit, const QString &to_unit);
  int places;  // decimal places a result is rounded to
  qsizetype initial_from;
  qsizetype initial_to;
  bool fixed_labels;  // the short units are the labels, the same in every language
};

// The seven unit converters in tab order: data size, weight, length, volume,
// time, temperature, speed.
const std::vector<UnitConverter> &unit_converters();
// The converter of a tab key; throws std::out_of_range for any other key.
const UnitConverter &unit_converter(const QString &key);

// The data-size labels "Б" .. "ЙБ" (Cyrillic), the same in every language; they
// are also the units shown in a data-size result.
const QStringList &data_size_labels();

// Position of the first entry of `labels` equal to `text` (whole, case-sensitive);
// std::nullopt when none is.
std::optional<qsizetype> label_position(const QStringList &labels, const QString &text);

// value * from_factor, then / to_factor: two double operations, no ratio formed,
// so the product may overflow where the quotient would not.
double through_base_unit(double value, double from_factor, double to_factor);

// Through degrees Celsius; the formula is chosen by the short unit: "°C", "°F",
// anything else is Kelvin.
double temperature_through_celsius(double value, const QString &from_unit, const QString &to_unit);

// Through metres per second; "km/h", "m/s", "mph", anything else is knots.
double speed_through_metres_per_second(double value, const QString &from_unit,
                                       const QString &to_unit);

// The value a result shows: `value` converted between two unit positions and
// rounded to the converter's places.
double convert_units(const UnitConverter &converter, double value, qsizetype from, qsizetype to);

// "<result word> <number> <unit>", the one form of every converter's result.
QString result_line(const QString &result_word, double shown, const QString &unit);

// The result line for what a converter form holds: the typed value and the two
// chosen labels out of `labels`. std::nullopt when the value or a unit cannot
// be read.
std::optional<QString> conversion_line(const UnitConverter &converter, const QStringList &labels,
                                       const QString &value_text, const QString &from_label,
                                       const QString &to_label, const QString &result_word);

}  // namespace mirvola
