// The unit tables and the conversion arithmetic, to the last bit where the
// double operations' order matters.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "converters/unit_tables.h"
#include "support/qt_printing.h"


namespace mirvola {
namespace {

qsizetype position(const QStringList &labels, const QString &label) {
  const auto found = label_position(labels, label);
  EXPECT_TRUE(found.has_value()) << label.toStdString();
  return found.value_or(-1);
}

TEST(UnitTables, DataSizeLabelsAreCyrillicWithPowersOf1024) {
  const QStringList expected{"Б", "КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ", "ЗБ", "ЙБ"};
  EXPECT_EQ(data_size_labels(), expected);
  EXPECT_EQ(data_size_labels().at(0).at(0).unicode(), 0x0411);  // not a Latin look-alike
  ASSERT_EQ(data_size_factors().size(), 9u);
  EXPECT_EQ(data_size_factors()[1], 1024.0);
  EXPECT_EQ(data_size_factors()[4], 1099511627776.0);
  EXPECT_EQ(data_size_factors()[8], 1208925819614629174706176.0);
}

TEST(UnitTables, ShortUnitsMatchTheirFactorsInCountAndOrder) {
  EXPECT_EQ(weight_short_units(), (QStringList{"mg", "g", "kg", "t", "kt", "Mt"}));
  EXPECT_EQ(weight_factors(), (std::vector<double>{0.001, 1, 1e3, 1e6, 1e9, 1e12}));
  EXPECT_EQ(length_short_units(), (QStringList{"mm", "cm", "dm", "m", "km"}));
  EXPECT_EQ(length_factors(), (std::vector<double>{0.001, 0.01, 0.1, 1, 1000}));
  EXPECT_EQ(volume_short_units(), (QStringList{"ml", "l", "hl", QString::fromUtf8("m\u00b3")}));
  EXPECT_EQ(volume_factors(), (std::vector<double>{0.001, 1, 100, 1000}));
  EXPECT_EQ(time_short_units(), (QStringList{"ms", "s", "min", "h", "d", "week", "month", "year"}));
  EXPECT_EQ(time_factors(),
            (std::vector<double>{0.001, 1, 60, 3600, 86400, 604800, 2629746, 31557600}));
  EXPECT_EQ(temperature_short_units(),
            (QStringList{QString::fromUtf8("\u00b0C"), QString::fromUtf8("\u00b0F"), "K"}));
  EXPECT_EQ(speed_short_units(), (QStringList{"km/h", "m/s", "mph", "knots"}));
}

TEST(LabelPosition, MatchesWholeTextExactlyAndTakesTheFirst) {
  const QStringList labels{"kg (Kilogram)", "t (Ton)", "kg (Kilogram)"};
  EXPECT_EQ(label_position(labels, "kg (Kilogram)"), 0);
  EXPECT_EQ(label_position(labels, "t (Ton)"), 1);
  EXPECT_EQ(label_position(labels, "kg"), std::nullopt);
  EXPECT_EQ(label_position(labels, "KG (KILOGRAM)"), std::nullopt);
  EXPECT_EQ(label_position(labels, "kg (Kilogram) "), std::nullopt);
  EXPECT_EQ(label_position(labels, ""), std::nullopt);
  // Latin "K" + "B" is not the Cyrillic "КБ".
  EXPECT_EQ(label_position(data_size_labels(), "KB"), std::nullopt);
}

// Multiply first, divide second, no ratio: these are the bits that shows.
TEST(ThroughBaseUnit, KeepsTheOrderOfOperations) {
  const auto &m = length_factors();
  const QStringList &units = length_short_units();
  EXPECT_EQ(through_base_unit(7, m[position(units, "cm")], m[position(units, "km")]),
            7.000000000000001e-05);
  EXPECT_EQ(through_base_unit(0.7, m[position(units, "dm")], m[position(units, "mm")]),
            69.99999999999999);
  EXPECT_EQ(through_base_unit(3, m[position(units, "dm")], m[position(units, "cm")]),
            30.000000000000004);
  // The product overflows although the quotient would fit.
  EXPECT_EQ(through_base_unit(1e290, data_size_factors()[8], data_size_factors()[7]),
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(through_base_unit(NAN, 1, 1024)));
}

struct ScaleCase {
  const char *name;
  double value;
  const std::vector<double> &factors;
  const QStringList &units;
  const char *from;
  const char *to;
  double shown;
};

// A failing row names itself and its inputs.
void PrintTo(const ScaleCase &c, std::ostream *out) {
  *out << c.name << ": " << c.value << ' ' << c.from << " to " << c.to << " gives " << c.shown;
}

class ConvertByFactors : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ConvertByFactors, RoundsToSixPlaces) {
  const ScaleCase &c = GetParam();
  const double from = c.factors.at(position(c.units, QString::fromUtf8(c.from)));
  const double to = c.factors.at(position(c.units, QString::fromUtf8(c.to)));
  const double shown = convert_by_factors(c.value, from, to);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(std::signbit(shown), std::signbit(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Units, ConvertByFactors,
    ::testing::Values(ScaleCase{"one_gibibyte", 1073741824, data_size_factors(), data_size_labels(),
                                "Б", "ГБ", 1.0},
                      ScaleCase{"one_byte_rounds_to_zero", 1, data_size_factors(),
                                data_size_labels(), "Б", "ГБ", 0.0},
                      ScaleCase{"negative_byte_keeps_sign", -1, data_size_factors(),
                                data_size_labels(), "Б", "ГБ", -0.0},
                      ScaleCase{"five_hundred_megabytes", 500, data_size_factors(),
                                data_size_labels(), "МБ", "ГБ", 0.488281},
                      ScaleCase{"yottabyte_in_bytes", 1, data_size_factors(), data_size_labels(),
                                "ЙБ", "Б", 1.2089258196146292e+24},
                      ScaleCase{"kilograms_to_tons", 12.5, weight_factors(), weight_short_units(),
                                "kg", "t", 0.0125},
                      ScaleCase{"megaton_in_milligrams", 10, weight_factors(), weight_short_units(),
                                "Mt", "mg", 1e16},
                      ScaleCase{"milligrams_to_kilograms", 1234567, weight_factors(),
                                weight_short_units(), "mg", "kg", 1.234567},
                      ScaleCase{"centimetres_to_kilometres", 7, length_factors(),
                                length_short_units(), "cm", "km", 7e-05},
                      ScaleCase{"decimetres_to_millimetres", 0.7, length_factors(),
                                length_short_units(), "dm", "mm", 70.0},
                      ScaleCase{"millilitres_to_hectolitres", 3, volume_factors(),
                                volume_short_units(), "ml", "hl", 3e-05},
                      ScaleCase{"litres_to_cubic_metres", 1500, volume_factors(),
                                volume_short_units(), "l", "m³", 1.5},
                      ScaleCase{"minutes_to_hours", 100, time_factors(), time_short_units(), "min",
                                "h", 1.666667},
                      ScaleCase{"year_in_months", 1, time_factors(), time_short_units(), "year",
                                "month", 12.000246},
                      ScaleCase{"twelve_months_in_years", 12, time_factors(), time_short_units(),
                                "month", "year", 0.999979},
                      ScaleCase{"month_in_days", 1, time_factors(), time_short_units(), "month",
                                "d", 30.436875},
                      ScaleCase{"year_in_milliseconds", 1, time_factors(), time_short_units(),
                                "year", "ms", 31557600000.0}),
    [](const auto &info) { return std::string(info.param.name); });

struct FormulaCase {
  const char *name;
  double (*through_base)(double, const QString &, const QString &);
  double (*convert)(double, const QString &, const QString &);
  double value;
  const char *from;
  const char *to;
  double unrounded;
  double shown;
};

void PrintTo(const FormulaCase &c, std::ostream *out) {
  *out << c.name << ": " << c.value << ' ' << c.from << " to " << c.to << " gives " << c.shown;
}

class FormulaConversion : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaConversion, FollowsTheFormulaThenRoundsToFourPlaces) {
  const FormulaCase &c = GetParam();
  const QString from = QString::fromUtf8(c.from);
  const QString to = QString::fromUtf8(c.to);
  EXPECT_EQ(c.through_base(c.value, from, to), c.unrounded);
  EXPECT_EQ(c.convert(c.value, from, to), c.shown);
}

constexpr auto kTemperature = &temperature_through_celsius;
constexpr auto kSpeed = &speed_through_metres_per_second;

INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaConversion,
    ::testing::Values(
        FormulaCase{"body_temperature_to_fahrenheit", kTemperature, convert_temperature_units, 36.6,
                    "°C", "°F", 97.88000000000001, 97.88},
        FormulaCase{"absolute_zero_to_fahrenheit", kTemperature, convert_temperature_units, 0, "K",
                    "°F", -459.66999999999996, -459.67},
        FormulaCase{"kelvin_round_trip_through_celsius", kTemperature, convert_temperature_units,
                    1.1, "K", "K", 1.1000000000000227, 1.1},
        FormulaCase{"freezing_fahrenheit_to_celsius", kTemperature, convert_temperature_units, 0,
                    "°F", "°C", -17.77777777777778, -17.7778},
        FormulaCase{"minus_forty_is_the_same", kTemperature, convert_temperature_units, -40, "°F",
                    "°C", -40.0, -40.0},
        FormulaCase{"celsius_to_kelvin", kTemperature, convert_temperature_units, 25, "°C", "K",
                    298.15, 298.15},
        // Any unit other than °C and °F is taken as Kelvin.
        FormulaCase{"unknown_unit_is_kelvin", kTemperature, convert_temperature_units, 0, "x", "°C",
                    -273.15, -273.15},
        FormulaCase{"miles_per_hour_to_kmh", kSpeed, convert_speed_units, 60, "mph", "km/h",
                    96.56063999999999, 96.5606},
        FormulaCase{"knot_is_not_exactly_1852_metres", kSpeed, convert_speed_units, 100, "knots",
                    "km/h", 185.19984000000002, 185.1998},
        FormulaCase{"kmh_divides_by_3_6", kSpeed, convert_speed_units, 36, "km/h", "m/s", 10.0,
                    10.0},
        FormulaCase{"metres_per_second_to_knots", kSpeed, convert_speed_units, 1, "m/s", "knots",
                    1.9438461717893492, 1.9438},
        FormulaCase{"unknown_unit_is_knots", kSpeed, convert_speed_units, 1, "?", "m/s", 0.514444,
                    0.5144}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormulaConversion, PassesInfinityAndOverflowThrough) {
  EXPECT_EQ(convert_temperature_units(1e308, "°C", "°F"), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(convert_speed_units(NAN, "km/h", "mph")));
  EXPECT_EQ(convert_speed_units(-INFINITY, "m/s", "km/h"), -INFINITY);
}

}  // namespace
}  // namespace mirvola
