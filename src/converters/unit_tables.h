#pragma once
// The seven unit converters' tables and arithmetic. A unit's position in its
// list links the label shown in the combo boxes, the short unit that ends the
// result line and the factor or formula that converts it.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mirvola {

// The data-size labels "Б" .. "ЙБ" (Cyrillic), the same in every language; they
// are also the units shown in a data-size result.
const QStringList &data_size_labels();

// Short units by position, fixed texts in every language.
const QStringList &weight_short_units();
const QStringList &length_short_units();
const QStringList &volume_short_units();
const QStringList &time_short_units();
const QStringList &temperature_short_units();
const QStringList &speed_short_units();

// Factors to the base unit by position: bytes, grams, metres, litres, seconds.
const std::vector<double> &data_size_factors();
const std::vector<double> &weight_factors();
const std::vector<double> &length_factors();
const std::vector<double> &volume_factors();
const std::vector<double> &time_factors();

// Position of the first entry of `labels` equal to `text` (whole, case-sensitive);
// std::nullopt when none is.
std::optional<qsizetype> label_position(const QStringList &labels, const QString &text);

// value * from_factor, then / to_factor: two double operations, no ratio formed,
// so the product may overflow where the quotient would not.
double through_base_unit(double value, double from_factor, double to_factor);
// through_base_unit rounded to the 6 places a scale-factor result shows.
double convert_by_factors(double value, double from_factor, double to_factor);

// Through degrees Celsius; the formula is chosen by the short unit: "°C", "°F",
// anything else is Kelvin.
double temperature_through_celsius(double value, const QString &from_unit, const QString &to_unit);
// temperature_through_celsius rounded to 4 places.
double convert_temperature_units(double value, const QString &from_unit, const QString &to_unit);

// Through metres per second; "km/h", "m/s", "mph", anything else is knots.
double speed_through_metres_per_second(double value, const QString &from_unit,
                                       const QString &to_unit);
// speed_through_metres_per_second rounded to 4 places.
double convert_speed_units(double value, const QString &from_unit, const QString &to_unit);

}  // namespace mirvola
