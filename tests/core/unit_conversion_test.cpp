// The unit tables and the conversion arithmetic, to the last bit where the
// double operations' order matters.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "converters/unit_tables.h"
#include "shell/interface_languages.h"
#include "shell/text_table.h"
#include "support/qt_printing.h"

namespace mirvola {
namespace {

// Records a failure and carries on with -1, since the fatal assertions cannot be used in a
// function that returns a value. The failure names the label, so look at it before any wrong
// result that follows.
qsizetype position(const QStringList &labels, const QString &label) {
  const auto found = label_position(labels, label);
  EXPECT_TRUE(found.has_value()) << label.toStdString();
  return found.value_or(-1);
}

const UnitConverter &converter(const char *key) { return unit_converter(QString::fromLatin1(key)); }

// The unit at `unit` of a converter: its short unit, or a data-size label.
qsizetype unit_at(const UnitConverter &c, const char *unit) {
  // One lookup serves all converters, because the data sizes use their labels as short units. The
  // text is read as UTF-8 for the sake of "°C", "m³" and the Cyrillic labels.
  return position(c.short_units, QString::fromUtf8(unit));
}

TEST(UnitTables, DataSizeLabelsAreCyrillicWithPowersOf1024) {
  const QStringList expected{"Б", "КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ", "ЗБ", "ЙБ"};
  EXPECT_EQ(data_size_labels(), expected);
  // Checks the code point itself, because the list above could be retyped with letters that look
  // the same.
  EXPECT_EQ(data_size_labels().at(0).at(0).unicode(), 0x0411);  // not a Latin look-alike
  const UnitConverter &size = converter("data_size");
  EXPECT_EQ(size.short_units, data_size_labels());
  // Ends the test on a wrong size, because a fixed index is read below.
  ASSERT_EQ(size.units.size(), 9u);
  for (std::size_t i = 1; i < size.units.size(); ++i) {
    // Multiplying by 1024 is exact in a double, so the steps can be compared without a tolerance.
    EXPECT_EQ(size.units[i].conversion.multiply, size.units[i - 1].conversion.multiply * 1024.0)
        << i;
  }
  // This is 2 to the power of 80, which a double holds exactly. With the eight steps of 1024
  // checked above, it also fixes the first unit's factor at 1.
  EXPECT_EQ(size.units[8].conversion.multiply, 1208925819614629174706176.0);
  // These labels are not translated: every interface language must give the same list.
  for (const QString &code : interface_language_codes()) {
    EXPECT_EQ(unit_labels_in(size, code), data_size_labels());
  }
}

// The symbols a result ends with, by the position of their labels: the same
// in every language.
TEST(UnitTables, ShortUnitsAreTheSymbolsOfEachList) {
  // The order counts as much as the symbols: a position found in one of these lists also picks the
  // unit's record and its label.
  const std::pair<const char *, QStringList> kCases[] = {
      {"weight", {"mg", "g", "kg", "t", "kt", "Mt"}},
      {"length", {"mm", "cm", "dm", "m", "km"}},
      {"volume", {"ml", "l", "hl", "m³"}},
      {"temperature", {"°C", "°F", "K"}},
      {"speed", {"km/h", "m/s", "mph", "knots"}},
  };
  for (const auto &[key, symbols] : kCases) {
    EXPECT_EQ(converter(key).short_units, symbols) << key;
  }
  // Pins the number of time units only; the symbols used by the conversions below are checked
  // there by being looked up.
  EXPECT_EQ(converter("time").short_units.size(), 8);
}

// Every unit has a distinct id and symbol (its label in every language is
// checked with the language files); the default choices are among the units.
TEST(UnitTables, EveryUnitIsOneCompleteRecord) {
  const TextTable table = build_text_table();
  const TabNames &tabs = tab_names_of(table, "en");
  for (const UnitConverter &c : unit_converters()) {
    SCOPED_TRACE(c.key.toStdString());
    // A converter's key doubles as the name of its tab, so a key without a tab name has to show up
    // here.
    EXPECT_NO_THROW(tab_name(tabs, c.key)) << "a converter is a tab";
    EXPECT_GE(c.units.size(), 2u);
    QStringList ids;
    for (const Unit &unit : c.units) ids << QString::fromUtf8(unit.id);
    // removeDuplicates() returns how many entries it took out, so 0 means that all were distinct.
    EXPECT_EQ(ids.removeDuplicates(), 0) << "one record per unit";
    // A copy, because removeDuplicates() changes the list it is called on and the converter is
    // shared.
    QStringList symbols = c.short_units;
    EXPECT_EQ(symbols.removeDuplicates(), 0) << "one position per unit";
    // value() gives an empty string for a position outside the list, so a wrong default shows as a
    // failed comparison and not as a read out of range.
    EXPECT_EQ(ids.value(c.initial_from_position), QString::fromUtf8(c.initial_from));
    EXPECT_EQ(ids.value(c.initial_to_position), QString::fromUtf8(c.initial_to));
    for (const Unit &unit : c.units) {
      // A zero in either factor would leave the unit without a usable scale, giving zero, infinity
      // or NaN for ordinary values.
      EXPECT_NE(unit.conversion.multiply, 0.0) << unit.id;
      EXPECT_NE(unit.conversion.divide, 0.0) << unit.id;
    }
  }
}

// Label i of every language names the unit of English label i: the text table's
// lists come from the records, each label reads "<short form> (<name>)", and a
// short form that is one of the converter's symbols is this unit's own.
TEST(UnitTables, EveryLanguageLabelNamesTheSameUnitAsTheEnglishOne) {
  const TextTable table = build_text_table();
  // The short form is a run without spaces, as in "km/h"; the name runs to the final bracket and
  // may itself contain spaces or brackets.
  const QRegularExpression shape(QStringLiteral("^(\\S+) \\((.+)\\)$"));
  for (const UnitConverter &c : unit_converters()) {
    // Fixed labels, such as those of the data sizes, are bare symbols without a name in brackets,
    // so the pattern does not apply to them.
    if (c.fixed_labels) continue;
    const QStringList english = unit_labels_of(table, "en", c.key);
    for (const QString &code : interface_language_codes()) {
      SCOPED_TRACE(c.key.toStdString() + " " + code.toStdString());
      const QStringList labels = unit_labels_of(table, code, c.key);
      // The loop below uses one index for both lists, so a difference in length must end the test
      // here.
      ASSERT_EQ(labels.size(), english.size());
      // The text table and the unit records are two ways to the same labels, and they must agree
      // in order as well as in content.
      EXPECT_EQ(labels, unit_labels_in(c, code));
      QStringList distinct = labels;
      EXPECT_EQ(distinct.removeDuplicates(), 0);
      for (qsizetype i = 0; i < labels.size(); ++i) {
        const QRegularExpressionMatch parts = shape.match(labels[i]);
        ASSERT_TRUE(parts.hasMatch()) << labels[i].toStdString();
        // The " (" after the symbol matters: "m" alone would also accept a label that starts with
        // "mm".
        EXPECT_TRUE(english[i].startsWith(c.short_units[i] + " (")) << english[i].toStdString();
        // A translated short form that is none of the symbols gives -1 and is accepted. One that
        // is a symbol must stand at its own place: "g" where "kg" belongs would be found at 1
        // instead of 2, which reveals two labels in the wrong order.
        const qsizetype named = c.short_units.indexOf(parts.captured(1));
        EXPECT_TRUE(named < 0 || named == i)
            << labels[i].toStdString() << " is at the place of " << english[i].toStdString();
      }
    }
  }
}

TEST(LabelPosition, MatchesWholeTextExactlyAndTakesTheFirst) {
  const QStringList labels{"kg (Kilogram)", "t (Ton)", "kg (Kilogram)"};
  // The same label also stands at position 2; the search stops at the first.
  EXPECT_EQ(label_position(labels, "kg (Kilogram)"), 0);
  EXPECT_EQ(label_position(labels, "t (Ton)"), 1);
  EXPECT_EQ(label_position(labels, "kg"), std::nullopt);
  EXPECT_EQ(label_position(labels, "KG (KILOGRAM)"), std::nullopt);
  EXPECT_EQ(label_position(labels, "kg (Kilogram) "), std::nullopt);
  EXPECT_EQ(label_position(labels, ""), std::nullopt);
  // Latin "K" + "B" is not the Cyrillic "КБ".
  EXPECT_EQ(label_position(data_size_labels(), "KB"), std::nullopt);
}

// Gives the arithmetic before any rounding, so a test can compare every bit; convert_units would
// hide differences in the last digits.
double unrounded(const char *key, double value, const char *from, const char *to) {
  const UnitConverter &c = converter(key);
  return through_base_unit(c, value, unit_at(c, from), unit_at(c, to));
}

// Multiply first, divide second, no ratio: these are the bits that shows.
TEST(ThroughBaseUnit, KeepsTheOrderOfOperations) {
  // The odd last digits are the point. The comparison is exact, so regrouping the operations or
  // using one precomputed ratio, though equal on paper, can fail here. Rounded for display, these
  // three results become 7e-05, 70.0 and 30.0.
  EXPECT_EQ(unrounded("length", 7, "cm", "km"), 7.000000000000001e-05);
  EXPECT_EQ(unrounded("length", 0.7, "dm", "mm"), 69.99999999999999);
  EXPECT_EQ(unrounded("length", 3, "dm", "cm"), 30.000000000000004);
  // The product overflows although the quotient would fit.
  EXPECT_EQ(unrounded("data_size", 1e290, "ЙБ", "ЗБ"), std::numeric_limits<double>::infinity());
  // NaN is not equal even to itself, so it has to be tested with isnan().
  EXPECT_TRUE(std::isnan(unrounded("data_size", NAN, "Б", "КБ")));
  // A zero offset is no step at all: -0 + 0 would turn -0 into +0.
  EXPECT_TRUE(std::signbit(unrounded("temperature", -0.0, "°C", "°C")));
  // Negative zero compares equal to zero, so only the sign bit can tell whether the sign was kept.
  EXPECT_TRUE(std::signbit(unrounded("speed", -0.0, "m/s", "mph")));
}

struct ScaleCase {
  // Becomes the last part of the test's name, so it must be unique in its table and made of
  // letters, digits and underscores.
  const char *name;
  double value;
  const char *converter;
  const char *from;
  const char *to;
  // The expected value after rounding, compared exactly and not within a tolerance.
  double shown;
};

// A failing row names itself and its inputs.
void PrintTo(const ScaleCase &c, std::ostream *out) {
  *out << c.name << ": " << c.value << ' ' << c.from << " to " << c.to << " gives " << c.shown;
}

// Adds nothing to the base class; it exists so that each row runs as a test of its own and one
// failure does not hide the others.
class ConvertByFactors : public ::testing::TestWithParam<ScaleCase> {};

// 500 MB is 0.48828125 GB and shows as 0.488281. Six places would turn one byte in gigabytes,
// 9.3132e-10, into 0, and a thousand bytes into 1e-06, a single digit; such small results keep
// four significant digits instead, 9.313e-10 and 9.313e-07.
TEST_P(ConvertByFactors, RoundsToSixPlaces) {
  const ScaleCase &c = GetParam();
  const UnitConverter &units = converter(c.converter);
  const double shown = convert_units(units, c.value, unit_at(units, c.from), unit_at(units, c.to));
  EXPECT_EQ(shown, c.shown);
  // Equality does not tell -0.0 from 0.0, so the sign is compared separately.
  EXPECT_EQ(std::signbit(shown), std::signbit(c.shown));
}

// The time rows hang together: a month of 30.436875 days times 12 is a year of 365.2425 days, and
// that times 86,400,000 is 31,556,952,000 milliseconds. Changing the length of one unit breaks the
// others.
INSTANTIATE_TEST_SUITE_P(
    Units, ConvertByFactors,
    ::testing::Values(
        ScaleCase{"one_gibibyte", 1073741824, "data_size", "Б", "ГБ", 1.0},
        ScaleCase{"one_byte_keeps_four_digits", 1, "data_size", "Б", "ГБ", 9.313e-10},
        ScaleCase{"negative_byte_keeps_sign", -1, "data_size", "Б", "ГБ", -9.313e-10},
        ScaleCase{"thousand_bytes_not_one_digit", 1000, "data_size", "Б", "ГБ", 9.313e-07},
        ScaleCase{"five_hundred_megabytes", 500, "data_size", "МБ", "ГБ", 0.488281},
        ScaleCase{"yottabyte_in_bytes", 1, "data_size", "ЙБ", "Б", 1.2089258196146292e+24},
        ScaleCase{"kilograms_to_tons", 12.5, "weight", "kg", "t", 0.0125},
        ScaleCase{"megaton_in_milligrams", 10, "weight", "Mt", "mg", 1e16},
        ScaleCase{"milligrams_to_kilograms", 1234567, "weight", "mg", "kg", 1.234567},
        ScaleCase{"centimetres_to_kilometres", 7, "length", "cm", "km", 7e-05},
        ScaleCase{"decimetres_to_millimetres", 0.7, "length", "dm", "mm", 70.0},
        ScaleCase{"millilitres_to_hectolitres", 3, "volume", "ml", "hl", 3e-05},
        ScaleCase{"litres_to_cubic_metres", 1500, "volume", "l", "m³", 1.5},
        ScaleCase{"minutes_to_hours", 100, "time", "min", "h", 1.666667},
        ScaleCase{"year_in_months", 1, "time", "year", "month", 12.0},
        ScaleCase{"twelve_months_in_years", 12, "time", "month", "year", 1.0},
        ScaleCase{"120_months_in_years", 120, "time", "month", "year", 10.0},
        ScaleCase{"month_in_days", 1, "time", "month", "d", 30.436875},
        ScaleCase{"year_in_milliseconds", 1, "time", "year", "ms", 31556952000.0}),
    [](const auto &info) { return std::string(info.param.name); });

struct FormulaCase {
  const char *name;
  const char *converter;
  double value;
  const char *from;
  const char *to;
  // The exact result before rounding. Having both values in a row shows whether a failure lies in
  // the arithmetic or in the rounding.
  double unrounded;
  double shown;
};

void PrintTo(const FormulaCase &c, std::ostream *out) {
  *out << c.name << ": " << c.value << ' ' << c.from << " to " << c.to << " gives " << c.shown;
}

class FormulaConversion : public ::testing::TestWithParam<FormulaCase> {};

// Temperature and speed round to four places, the converters in the table above to six.
TEST_P(FormulaConversion, FollowsTheFormulaThenRoundsToFourPlaces) {
  const FormulaCase &c = GetParam();
  const UnitConverter &units = converter(c.converter);
  const QString from = QString::fromUtf8(c.from);
  const QString to = QString::fromUtf8(c.to);
  const qsizetype from_position = position(units.short_units, from);
  const qsizetype to_position = position(units.short_units, to);
  EXPECT_EQ(through_base_unit(units, c.value, from_position, to_position), c.unrounded);
  EXPECT_EQ(convert_units(units, c.value, from_position, to_position), c.shown);
}

// Equal units get no short cut: 1.1 K goes through Celsius, minus 273.15 and plus 273.15, and
// comes back as 1.1000000000000227, which the rounding then hides. 0 °F is -32 divided by 1.8,
// -17.7778 after rounding. A knot is 1.852 km/h, so 1000 km/h divided by that gives 539.9568.
INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaConversion,
    ::testing::Values(
        FormulaCase{"body_temperature_to_fahrenheit", "temperature", 36.6, "°C", "°F",
                    97.88000000000001, 97.88},
        FormulaCase{"absolute_zero_to_fahrenheit", "temperature", 0, "K", "°F", -459.66999999999996,
                    -459.67},
        FormulaCase{"kelvin_round_trip_through_celsius", "temperature", 1.1, "K", "K",
                    1.1000000000000227, 1.1},
        FormulaCase{"freezing_fahrenheit_to_celsius", "temperature", 0, "°F", "°C",
                    -17.77777777777778, -17.7778},
        FormulaCase{"minus_forty_is_the_same", "temperature", -40, "°F", "°C", -40.0, -40.0},
        FormulaCase{"celsius_to_kelvin", "temperature", 25, "°C", "K", 298.15, 298.15},
        FormulaCase{"miles_per_hour_to_kmh", "speed", 60, "mph", "km/h", 96.56063999999999,
                    96.5606},
        FormulaCase{"hundred_knots_are_185_2_kmh", "speed", 100, "knots", "km/h", 185.2, 185.2},
        FormulaCase{"knots_to_kmh", "speed", 32, "knots", "km/h", 59.264, 59.264},
        FormulaCase{"kmh_to_knots", "speed", 1000, "km/h", "knots", 539.9568034557235, 539.9568},
        FormulaCase{"ten_metres_per_second_to_knots", "speed", 10, "m/s", "knots",
                    19.43844492440605, 19.4384},
        FormulaCase{"kmh_divides_by_3_6", "speed", 36, "km/h", "m/s", 10.0, 10.0},
        FormulaCase{"metres_per_second_to_knots", "speed", 1, "m/s", "knots", 1.9438444924406046,
                    1.9438}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormulaConversion, PassesInfinityAndOverflowThrough) {
  const UnitConverter &temperature = converter("temperature");
  const UnitConverter &speed = converter("speed");
  // The Fahrenheit value would be about 1.8e308, just above the largest double, so the result is
  // infinity. Rounding must hand it on without turning it into NaN or an error.
  EXPECT_EQ(
      convert_units(temperature, 1e308, unit_at(temperature, "°C"), unit_at(temperature, "°F")),
      std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(convert_units(speed, NAN, unit_at(speed, "km/h"), unit_at(speed, "mph"))));
  // An infinite input keeps its sign through both the factors and the rounding.
  EXPECT_EQ(convert_units(speed, -INFINITY, unit_at(speed, "m/s"), unit_at(speed, "km/h")),
            -INFINITY);
}

// The result line a form shows, from what is typed and chosen, as in English.
struct LineCase {
  const char *name;
  const char *converter;
  // The text as typed. A comma is read as the decimal point, so "12,5" is 12.5, but "1.000,5" with
  // both marks is refused. "inf" and "nan" are read as values, while "1e400", a numeral too large
  // for a double, is not.
  const char *value;
  const char *from;  // a short unit, or a data-size label
  const char *to;
  const char *line;  // nullptr: no line, the form shows its error text
};

void PrintTo(const LineCase &c, std::ostream *out) {
  *out << c.name << ": " << c.converter << ' ' << c.value << ' ' << c.from << " to " << c.to;
}

// Runs the whole way from typed text to finished line, where the two suites above stop at the
// number.
class ConversionLine : public ::testing::TestWithParam<LineCase> {};

// The English label of a short unit ("kg" -> "kg (Kilogram)"); data-size labels are units.
QString english_label(const QStringList &labels, const QString &unit) {
  // A data-size label equals its unit; the others are matched up to the bracket, so that "m" finds
  // the metre and not "mm", which comes first in the list.
  for (const QString &label : labels) {
    if (label == unit || label.startsWith(unit + " (")) return label;
  }
  // Reports the unknown unit and then returns it unchanged, because a value has to be returned;
  // the test goes on and its own check is likely to fail as well.
  ADD_FAILURE() << "no unit " << unit.toStdString();
  return unit;
}

TEST_P(ConversionLine, ReadsTheFormAndWritesTheResultLine) {
  const LineCase &c = GetParam();
  const UnitConverter &units = converter(c.converter);
  const QStringList labels = unit_labels_in(units, "en");
  // The units are passed as full label texts, the way a form holds them, so finding their
  // positions is part of what is tested.
  const auto line = conversion_line(units, labels, QString::fromUtf8(c.value),
                                    english_label(labels, QString::fromUtf8(c.from)),
                                    english_label(labels, QString::fromUtf8(c.to)), "Result:");
  // A null pointer stands for no line at all. It must be told apart here, since an empty text
  // would be a different result.
  if (c.line) {
    EXPECT_EQ(line, QString::fromUtf8(c.line));
  } else {
    EXPECT_EQ(line, std::nullopt);
  }
}

// A whole result keeps ".0". Numbers are written out up to 1000000000000000.0 and turn to
// exponents at 1e+16; at the small end 0.005 is written out and 9.537e-05 is not. In the overflow
// row 1e290 times 2 to the power of 80 is about 1.2e314, past the largest double, so the line says
// inf although the quotient would fit.
const LineCase kEnglishLines[] = {
    // Data size: powers of 1024, results end in the Cyrillic label.
    {"gibibyte_in_bytes", "data_size", "1073741824", "Б", "ГБ", "Result: 1.0 ГБ"},
    {"one_byte_keeps_four_digits", "data_size", "1", "Б", "ГБ", "Result: 9.313e-10 ГБ"},
    {"negative_small_result_keeps_sign", "data_size", "-1", "Б", "ГБ", "Result: -9.313e-10 ГБ"},
    {"thousand_bytes_not_rounded_to_one_digit", "data_size", "1000", "Б", "ГБ",
     "Result: 9.313e-07 ГБ"},
    {"comma_is_a_decimal_point", "data_size", "1,5", "ГБ", "МБ", "Result: 1536.0 МБ"},
    {"megabytes_round_to_six_places", "data_size", "500", "МБ", "ГБ", "Result: 0.488281 ГБ"},
    {"small_result_in_exponent_form", "data_size", "100", "КБ", "ГБ", "Result: 9.537e-05 ГБ"},
    {"kilobyte_in_gigabytes", "data_size", "1", "КБ", "ГБ", "Result: 9.537e-07 ГБ"},
    {"yottabyte_in_bytes", "data_size", "1", "ЙБ", "Б", "Result: 1.2089258196146292e+24 Б"},
    {"product_overflows_before_dividing", "data_size", "1e290", "ЙБ", "ЗБ", "Result: inf ЗБ"},
    {"nan_passes_through", "data_size", "nan", "Б", "КБ", "Result: nan КБ"},
    // Weight.
    {"kilograms_to_tons", "weight", "1500", "kg", "t", "Result: 1.5 t"},
    {"decimal_comma_kilograms", "weight", "12,5", "kg", "t", "Result: 0.0125 t"},
    {"gram_in_milligrams", "weight", "1", "g", "mg", "Result: 1000.0 mg"},
    {"megaton_in_milligrams_fixed", "weight", "1", "Mt", "mg", "Result: 1000000000000000.0 mg"},
    {"ten_megatons_in_exponent_form", "weight", "10", "Mt", "mg", "Result: 1e+16 mg"},
    {"milligram_in_megatons_keeps_its_digit", "weight", "1", "mg", "Mt", "Result: 1e-15 Mt"},
    {"exact_small_result_as_it_is", "weight", "5", "kg", "t", "Result: 0.005 t"},
    {"typed_infinity_converts", "weight", "inf", "kg", "t", "Result: inf t"},
    {"numeral_beyond_the_doubles", "weight", "1e400", "kg", "t", nullptr},
    {"milligrams_to_kilograms", "weight", "1234567", "mg", "kg", "Result: 1.234567 kg"},
    {"same_unit_both_sides", "weight", "1", "kg", "kg", "Result: 1.0 kg"},
    // Length.
    {"metres_to_kilometres", "length", "1500", "m", "km", "Result: 1.5 km"},
    {"kilometre_in_millimetres", "length", "1", "km", "mm", "Result: 1000000.0 mm"},
    {"millimetre_in_kilometres", "length", "1", "mm", "km", "Result: 1e-06 km"},
    {"centimetres_rounding_hides_last_digit", "length", "7", "cm", "km", "Result: 7e-05 km"},
    {"decimetres_rounding_up_to_whole", "length", "0,7", "dm", "mm", "Result: 70.0 mm"},
    {"decimetres_rounding_down_to_whole", "length", "3", "dm", "cm", "Result: 30.0 cm"},
    // Volume.
    {"litres_to_cubic_metres", "volume", "1500", "l", "m³", "Result: 1.5 m³"},
    {"cubic_metre_in_millilitres", "volume", "1", "m³", "ml", "Result: 1000000.0 ml"},
    {"millilitres_to_litres", "volume", "250", "ml", "l", "Result: 0.25 l"},
    {"millilitres_to_hectolitres", "volume", "3", "ml", "hl", "Result: 3e-05 hl"},
    // Time.
    {"seconds_to_hour", "time", "3600", "s", "h", "Result: 1.0 h"},
    {"minutes_to_hours", "time", "90", "min", "h", "Result: 1.5 h"},
    {"minutes_to_hours_rounded", "time", "100", "min", "h", "Result: 1.666667 h"},
    {"year_is_twelve_months", "time", "1", "year", "month", "Result: 12.0 month"},
    {"twelve_months_are_a_year", "time", "12", "month", "year", "Result: 1.0 year"},
    {"120_months_are_ten_years", "time", "120", "month", "year", "Result: 10.0 year"},
    {"month_in_days", "time", "1", "month", "d", "Result: 30.436875 d"},
    {"year_in_days", "time", "1", "year", "d", "Result: 365.2425 d"},
    {"millisecond_in_years", "time", "1", "ms", "year", "Result: 3.169e-11 year"},
    {"year_in_milliseconds", "time", "1", "year", "ms", "Result: 31556952000.0 ms"},
    // Temperature.
    {"boiling_point_to_fahrenheit", "temperature", "100", "°C", "°F", "Result: 212.0 °F"},
    {"body_temperature_to_fahrenheit", "temperature", "37", "°C", "°F", "Result: 98.6 °F"},
    {"decimal_comma_celsius", "temperature", "36,6", "°C", "°F", "Result: 97.88 °F"},
    {"fahrenheit_body_temperature", "temperature", "98,6", "°F", "°C", "Result: 37.0 °C"},
    {"zero_fahrenheit_rounded_to_four_places", "temperature", "0", "°F", "°C",
     "Result: -17.7778 °C"},
    {"minus_forty_meets", "temperature", "-40", "°F", "°C", "Result: -40.0 °C"},
    {"paper_burning_point", "temperature", "451", "°F", "°C", "Result: 232.7778 °C"},
    {"absolute_zero_in_celsius", "temperature", "0", "K", "°C", "Result: -273.15 °C"},
    {"absolute_zero_in_fahrenheit", "temperature", "0", "K", "°F", "Result: -459.67 °F"},
    {"celsius_to_kelvin", "temperature", "25", "°C", "K", "Result: 298.15 K"},
    {"fahrenheit_absolute_zero_to_kelvin", "temperature", "-459,67", "°F", "K", "Result: 0.0 K"},
    {"below_absolute_zero_converts", "temperature", "-500", "°C", "K", "Result: -226.85 K"},
    {"kelvin_round_trip_hidden_by_rounding", "temperature", "1,1", "K", "K", "Result: 1.1 K"},
    {"tiny_negative_keeps_its_digit", "temperature", "-0.00001", "°C", "°C", "Result: -1e-05 °C"},
    {"overflow_gives_inf", "temperature", "1e308", "°C", "°F", "Result: inf °F"},
    // Speed.
    {"kmh_to_metres_per_second", "speed", "36", "km/h", "m/s", "Result: 10.0 m/s"},
    {"kmh_rounded_to_four_places", "speed", "100", "km/h", "m/s", "Result: 27.7778 m/s"},
    {"decimal_comma_kmh", "speed", "3,6", "km/h", "m/s", "Result: 1.0 m/s"},
    {"mph_to_kmh", "speed", "60", "mph", "km/h", "Result: 96.5606 km/h"},
    {"hundred_mph_to_kmh", "speed", "100", "mph", "km/h", "Result: 160.9344 km/h"},
    {"kmh_to_mph", "speed", "120", "km/h", "mph", "Result: 74.5645 mph"},
    {"knot_rounds_to_1852", "speed", "1", "knots", "km/h", "Result: 1.852 km/h"},
    {"hundred_knots", "speed", "100", "knots", "km/h", "Result: 185.2 km/h"},
    {"knots_to_kmh", "speed", "32", "knots", "km/h", "Result: 59.264 km/h"},
    {"many_knots_to_kmh", "speed", "1852", "knots", "km/h", "Result: 3429.904 km/h"},
    {"kmh_to_knots", "speed", "1000", "km/h", "knots", "Result: 539.9568 knots"},
    {"metres_per_second_to_knots", "speed", "10", "m/s", "knots", "Result: 19.4384 knots"},
    {"mph_to_knots", "speed", "1", "mph", "knots", "Result: 0.869 knots"},
    {"metre_per_second_to_knots", "speed", "1", "m/s", "knots", "Result: 1.9438 knots"},
    {"knot_to_metres_per_second", "speed", "1", "knots", "m/s", "Result: 0.5144 m/s"},
    {"tiny_speed_keeps_its_digits", "speed", "0.00001", "m/s", "km/h", "Result: 3.6e-05 km/h"},
    {"negative_speed_converts", "speed", "-10", "m/s", "km/h", "Result: -36.0 km/h"},
    // Unreadable values give no line: the form shows its error text instead.
    {"empty_data_size", "data_size", "", "Б", "ГБ", nullptr},
    {"letters_weight", "weight", "abc", "kg", "t", nullptr},
    {"grouped_length", "length", "1.000,5", "m", "km", nullptr},
    {"empty_volume", "volume", "", "l", "m³", nullptr},
    {"grouped_time", "time", "1.000,5", "s", "h", nullptr},
    {"letters_temperature", "temperature", "abc", "°C", "°F", nullptr},
    {"letters_speed", "speed", "abc", "km/h", "m/s", nullptr},
};

// The rows are copied as parameters but hold plain pointers; the string literals they point to
// last as long as the program.
INSTANTIATE_TEST_SUITE_P(English, ConversionLine, ::testing::ValuesIn(kEnglishLines),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConversionLine, UnitsOutsideTheListGiveNoLine) {
  const UnitConverter &weight = converter("weight");
  const QStringList labels{"kg (Kilogram)", "t (Ton)"};
  // Checks only that there is a line. The position in the given list picks the unit, so in this
  // short list the kilogram label, at 0, selects the converter's first unit, mg; the number in the
  // line would not be that of kilograms to tons.
  EXPECT_TRUE(conversion_line(weight, labels, "1", "kg (Kilogram)", "t (Ton)", "R"));
  // The short unit alone is not enough: the text must equal a whole label. The same goes for the
  // empty text in the next check.
  EXPECT_EQ(conversion_line(weight, labels, "1", "kg", "t (Ton)", "R"), std::nullopt);
  EXPECT_EQ(conversion_line(weight, labels, "1", "kg (Kilogram)", "", "R"), std::nullopt);
  // More labels than units: a label past the last unit converts nothing.
  const QStringList too_many{"a", "b", "c", "d", "e", "f", "g"};
  // The converter has six units, at positions 0 to 5, while "g" is found at 6. Without a check
  // against the number of units, the conversion would read past the last record.
  EXPECT_EQ(conversion_line(weight, too_many, "1", "a", "g", "R"), std::nullopt);
}

// While a value is typed the line follows it: a readable value and units give
// the result line a press would give; anything unreadable the bare result word.
TEST(ConversionLine, LiveLineIsTheResultOrTheBareWord) {
  const UnitConverter &weight = converter("weight");
  const QStringList labels = unit_labels_in(weight, "en");
  struct Case {
    const char *what;
    const char *value;
    const char *from;
    const char *to;
    // Never null here: unlike the line for a press, the live line has a text for unreadable input
    // as well.
    const char *line;
  };
  // The bare word keeps the space that separates it from a result. "1e" and "-" are steps on the
  // way to a number and must not convert yet; once "1e3" is complete, 1000 g gives 1.0 kg. A unit
  // counts only when its whole label is there, so "kg (Kilo" gives the bare word too.
  const Case cases[] = {
      {"a whole value", "1500", "kg (Kilogram)", "t (Ton)", "Result: 1.5 t"},
      {"a decimal comma", "12,5", "kg (Kilogram)", "t (Ton)", "Result: 0.0125 t"},
      {"a finished exponent", "1e3", "g (Gram)", "kg (Kilogram)", "Result: 1.0 kg"},
      {"empty", "", "kg (Kilogram)", "t (Ton)", "Result: "},
      {"half-typed exponent", "1e", "kg (Kilogram)", "t (Ton)", "Result: "},
      {"half-typed sign", "-", "kg (Kilogram)", "t (Ton)", "Result: "},
      {"letters", "abc", "kg (Kilogram)", "t (Ton)", "Result: "},
      {"a unit being typed", "1", "kg (Kilo", "t (Ton)", "Result: "},
      {"an empty unit box", "1", "kg (Kilogram)", "", "Result: "},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(live_conversion_line(weight, labels, QString::fromUtf8(c.value),
                                   QString::fromUtf8(c.from), QString::fromUtf8(c.to), "Result:"),
              QString::fromUtf8(c.line))
        << c.what;
  }
}

}  // namespace
}  // namespace mirvola
