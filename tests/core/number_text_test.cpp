/*
 * Checks the way from typed text to a double, through rounding, and back to shown text. The
 * parsers return an optional, empty for refused text: parse_number_syntax is the strict reader,
 * parse_entry_number also trims white space and takes a decimal comma, and parse_amount adds
 * limits on length and range. round_places and round_result work on doubles, and number_text
 * writes the outcome so that parse_entry_number can read it back. Most tests walk a table of named
 * rows and compare doubles with same_double, since signed zeros and not-a-number matter
 * throughout.
 */
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "support/same_double.h"

namespace mirvola {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
// denorm_min is 2^-1074, about 5e-324. numeric_limits::min() would be the smallest normal double,
// about 2.2e-308, which has a row of its own below.
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();

using test_support::same_double;

// The cases are UTF-16 literals so that they can hold characters outside the basic plane, which
// take a surrogate pair, and even half of such a pair. The text ends at the first null unit.
QString text_of(const char16_t *utf16) { return QString::fromUtf16(utf16); }

struct ParseCase {
  const char *name;
  const char16_t *text;
  double expected;
};

// Out-of-range numerals are accepted here: 1e400 becomes infinity and -1e-400 becomes -0.0, sign
// kept. A comma is read as a decimal point even where it looks like a thousands separator, so
// "1,000" is 1.0 and not 1000.0, while a single underscore between two digits is skipped, so
// "1_000,5" is 1000.5.
TEST(ParseEntryNumber, ReadsEveryAcceptedForm) {
  const ParseCase cases[] = {
      {"comma as point", u"12,5", 12.5},
      {"spaces around", u"   12,5   ", 12.5},
      {"tabs and newlines around", u"\t\n12,5\r\t", 12.5},
      {"no-break space after", u"12.5\u00A0", 12.5},
      {"ideographic and thin spaces", u"\u3000\u2009 7\u202F\u205F", 7.0},
      {"line and paragraph separators", u"\u2028\u0085\u001C7\u2029\u1680", 7.0},
      {"comma with no integer part", u",5", 0.5},
      {"trailing comma", u"5,", 5.0},
      {"trailing point", u"5.", 5.0},
      {"negative without integer part", u"-.5", -0.5},
      {"explicit plus", u"+5", 5.0},
      {"exponent", u"1e3", 1000.0},
      {"upper exponent with plus", u"1E+3", 1000.0},
      {"exponent with plus", u"1e+3", 1000.0},
      {"negative exponent", u"25e-1", 2.5},
      {"comma mantissa with exponent", u"1,5e3", 1500.0},
      {"underscore in integer part", u"1_000", 1000.0},
      {"underscore and comma", u"1_000,5", 1000.5},
      {"underscore in fraction", u"0.2_5", 0.25},
      {"underscore in exponent", u"1e1_0", 10000000000.0},
      {"leading zeros", u"007", 7.0},
      {"comma is always a decimal point", u"1,000", 1.0},
      {"Arabic-Indic digits", u"\u0661\u0662,\u0665", 12.5},
      {"full-width digits", u"\uFF11\uFF12\uFF13", 123.0},
      {"mathematical bold digits", u"\U0001D7CF\U0001D7D0.\U0001D7D3", 12.5},
      {"mixed scripts", u"1\u0968\U0001D7D1", 123.0},  // ASCII, Devanagari, bold
      {"non-ASCII exponent digits", u"1e\u0662", 100.0},
      {"inf", u"inf", kInf},
      {"INF", u"INF", kInf},
      {"Infinity", u"Infinity", kInf},
      {"iNfInItY", u"iNfInItY", kInf},
      {"+inf", u"+inf", kInf},
      {"-inf", u"-inf", -kInf},
      {"-Infinity", u"-Infinity", -kInf},
      {"nan", u"nan", kNan},
      {"NaN", u"NaN", kNan},
      {"-nan", u"-nan", kNan},
      {"overflow gives infinity", u"1e400", kInf},
      {"negative overflow", u"-1e400", -kInf},
      {"underflow gives zero", u"1e-400", 0.0},
      {"negative underflow gives -0", u"-1e-400", -0.0},
      {"negative zero", u"-0", -0.0},
      {"zero with huge exponent", u"0e99999999999999999999", 0.0},
      {"huge exponent digit string", u"1e99999999999999999999", kInf},
      {"huge negative exponent", u"-1e-99999999999999999999", -0.0},
      {"largest double", u"1.7976931348623157e308", kMax},
      {"smallest subnormal", u"5e-324", kTrueMin},
      {"subnormal", u"2.5e-320", 2.5e-320},
      {"just above half the smallest subnormal", u"2.4703282292062328e-324", kTrueMin},
      {"just below half the smallest subnormal", u"2.4703282292062327e-324", 0.0},
      {"smallest normal", u"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"many leading zeros in fraction", u"0.000000000000000000000000000001e30", 1.0},
      {"sum shown with round-trip digits", u"0.30000000000000004", 0.1 + 0.2},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> value = parse_entry_number(text_of(c.text));
    // ASSERT and not EXPECT, because the next line dereferences the optional. A refused row
    // therefore ends the test, and the rows after it do not run.
    ASSERT_TRUE(value.has_value());
    // Plain == would not do: it is false for the rows that expect not-a-number, and it would let
    // 0.0 pass where -0.0 is expected.
    EXPECT_TRUE(same_double(*value, c.expected));
  }
}

struct FailureCase {
  const char *name;
  const char16_t *text;
};

// Refusal is an empty optional, never a zero or a partly read number: "5 kg" does not give 5.
// Since a comma counts as the point, "1.000,5" and "1,000,000" are refused for having two points.
// Digits of other scripts are accepted above, but signs and separators of other scripts are not,
// as the Unicode minus and the full-width comma show.
TEST(ParseEntryNumber, RejectsEverythingElse) {
  const FailureCase cases[] = {
      {"empty", u""},
      {"spaces only", u"   "},
      {"no-break spaces only", u"\u00A0\u3000"},
      {"point alone", u"."},
      {"comma alone", u","},
      {"minus alone", u"-"},
      {"plus alone", u"+"},
      {"comma after point", u"1.000,5"},
      {"two commas", u"1,000,000"},
      {"two points", u"1..5"},
      {"two commas in a row", u"1,,5"},
      {"space as group separator", u"1 000"},
      {"space after comma", u"1, 5"},
      {"exponent without digits", u"1e"},
      {"exponent without mantissa", u"e3"},
      {"fractional exponent", u"1e3.5"},
      {"double minus", u"--5"},
      {"plus then minus", u"+-5"},
      {"trailing minus", u"5-"},
      {"double underscore", u"1__000"},
      {"leading underscore", u"_1000"},
      {"trailing underscore", u"1000_"},
      {"underscore before point", u"1_.5"},
      {"underscore after point", u"1._5"},
      {"underscore before exponent", u"1_e10"},
      {"underscore after exponent letter", u"1e_10"},
      {"underscore after exponent sign", u"1e-_10"},
      {"underscore after sign", u"-_5"},
      {"hexadecimal", u"0x10"},
      {"complex suffix", u"1j"},
      {"fraction", u"1/2"},
      {"percent", u"5%"},
      {"unit", u"5 kg"},
      {"currency sign", u"$5"},
      {"cut-off word", u"infinit"},
      {"longer word", u"infinityy"},
      {"nan with payload", u"nan(1)"},
      {"signed twice nan", u"+-nan"},
      {"exponent on inf", u"inf1"},
      {"unicode minus", u"\u22125"},
      {"full-width comma", u"\uFF11\uFF12\uFF0C\uFF15"},
      {"Arabic decimal separator", u"\u0661\u066B\u0665"},
      {"zero-width space after", u"12.5\u200B"},
      {"superscript digit", u"\u00B2"},
      {"vulgar fraction", u"1\u00BD"},
      {"space inside", u"1 2"},
      {"no-break space inside", u"1\u00A02"},
      {"non-ASCII letter in word", u"\u0131nf"},  // dotless i
      {"lone surrogate", u"1\xD800"},
  };
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT lets the loop go on, so one run reports all the rows that were wrongly accepted.
    EXPECT_FALSE(parse_entry_number(text_of(c.text)).has_value());
  }
}

TEST(ParseNumberSyntax, NeitherTrimsNorTurnsCommas) {
  // value_or(kNan) turns a refusal into not-a-number, which differs from 12.5, so the check fails
  // cleanly and no empty optional is read.
  EXPECT_TRUE(same_double(parse_number_syntax(QStringLiteral("12.5")).value_or(kNan), 12.5));
  EXPECT_TRUE(same_double(parse_number_syntax(QStringLiteral("-1e-3")).value_or(kNan), -0.001));
  // The same "12,5" is 12.5 to parse_entry_number. Turning the comma and trimming belong to that
  // outer reader, and text given to this one must already have a point and no white space around
  // it.
  EXPECT_FALSE(parse_number_syntax(QStringLiteral("12,5")).has_value());
  EXPECT_FALSE(parse_number_syntax(QStringLiteral(" 12.5")).has_value());
  EXPECT_FALSE(parse_number_syntax(QStringLiteral("12.5\t")).has_value());
}

// A converter's value: the entry syntax, within a number's length and the
// doubles' range.
TEST(ParseAmount, RefusesNumeralsBeyondTheDoublesAndOverlongText) {
  EXPECT_TRUE(same_double(parse_amount(QStringLiteral(" 12,5 ")).value_or(kNan), 12.5));
  // The word for infinity is a valid amount, while a numeral that merely rounds to infinity, such
  // as 1e400 below, is refused.
  EXPECT_TRUE(same_double(parse_amount(QStringLiteral("inf")).value_or(kNan), kInf));
  EXPECT_TRUE(same_double(parse_amount(QStringLiteral("-Infinity")).value_or(kNan), -kInf));
  // The fallback is 0.0 here, not kNan as in the lines around it: with kNan a refused text would
  // pass the isnan check.
  EXPECT_TRUE(std::isnan(parse_amount(QStringLiteral("nan")).value_or(0.0)));
  EXPECT_TRUE(
      same_double(parse_amount(QStringLiteral("1.7976931348623157e308")).value_or(kNan), kMax));
  // Only the upper end of the range is guarded. A numeral too small for a double is still accepted
  // and becomes a zero with its sign.
  EXPECT_TRUE(same_double(parse_amount(QStringLiteral("-1e-400")).value_or(kNan), -0.0));
  EXPECT_FALSE(parse_amount(QStringLiteral("1e400")).has_value());
  EXPECT_FALSE(parse_amount(QStringLiteral("-1e400")).has_value());
  // The cut lies halfway between the largest double and 2^1024, near 1.79769313486231581e308. This
  // numeral is above it and would round to infinity; one ending in 7 rounds to kMax and is
  // accepted.
  EXPECT_FALSE(parse_amount(QStringLiteral("1.7976931348623159e308")).has_value());
  // 10^400 written out has 401 characters, well within the length limit, so it is the range that
  // refuses it.
  EXPECT_FALSE(parse_amount(QString::fromStdString("1" + std::string(400, '0'))).has_value());
  EXPECT_FALSE(parse_amount(QStringLiteral("abc")).has_value());

  // The exact decimal of any double fits: the smallest subnormal's has 1074 places.
  mpz_class five_power;
  // 2^-1074 equals 5^1074 / 10^1074, so the digits of 5^1074, padded with zeros on the left to
  // 1074 places, are the exact decimal of the smallest subnormal.
  mpz_ui_pow_ui(five_power.get_mpz_t(), 5, 1074);
  const std::string five_digits = five_power.get_str();
  const std::string true_min = "-0." + std::string(1074 - five_digits.size(), '0') + five_digits;
  // The text has three characters for "-0." and 1074 places, 1077 in all. kAmountMaxLength must
  // not drop below that, or an exactly written double would be refused.
  ASSERT_LE(qsizetype(true_min.size()), kAmountMaxLength);
  EXPECT_TRUE(
      same_double(parse_amount(QString::fromStdString(true_min)).value_or(kNan), -kTrueMin));

  // The length counts as typed, white space included.
  const QString longest = QString(kAmountMaxLength - 1, u' ') + u'7';
  // kAmountMaxLength - 1 spaces and one digit make exactly the longest text allowed. One more
  // digit is refused, although the number left after trimming would only be 77.
  EXPECT_TRUE(same_double(parse_amount(longest).value_or(kNan), 7.0));
  EXPECT_FALSE(parse_amount(longest + u'7').has_value());
  EXPECT_FALSE(parse_amount(QString(kAmountMaxLength + 1, u'7')).has_value());
}

// Every digit counts, however far from the point: a digit after hundreds of zeros
// turns an exact tie into a round-up.
TEST(ParseEntryNumber, RoundsLongDigitStringsCorrectly) {
  // The last 1 lies more than 800 places down, far too small to leave the nearest double, so the
  // result must still be 0.1.
  const std::string long_tenth = "0.1" + std::string(800, '0') + "1";
  EXPECT_TRUE(same_double(parse_entry_number(QString::fromStdString(long_tenth)).value(), 0.1));

  // 1 + 2^-53 lies exactly between 1 and the next double.
  const std::string one_tie = "1.00000000000000011102230246251565404236316680908203125";
  const double next_after_one = std::nextafter(1.0, 2.0);
  // In a tie the double with the even significand wins, and that is 1.0 here, not its successor 1
  // + 2^-52.
  EXPECT_TRUE(same_double(parse_entry_number(QString::fromStdString(one_tie)).value(), 1.0));
  // The final 1, after 800 zeros, puts the number just above the tie. A reader that cut the digits
  // off at some fixed count would see the bare tie and return 1.0.
  EXPECT_TRUE(same_double(
      parse_entry_number(QString::fromStdString(one_tie + std::string(800, '0') + "1")).value(),
      next_after_one));
  // The closing 5 of the tie is replaced by 49 and 800 nines, so the number lies just below the
  // tie. Rounding the digits to a shorter string first would bring the tie back.
  EXPECT_TRUE(
      same_double(parse_entry_number(QString::fromStdString(one_tie.substr(0, one_tie.size() - 1) +
                                                            "49" + std::string(800, '9')))
                      .value(),
                  1.0));

  // 2^-1075, half the smallest subnormal, written out in full: a tie that goes to zero.
  mpz_class five_power;
  // As 2^-1075 is 5^1075 / 10^1075, the padded digits of 5^1075 are its exact decimal. Its two
  // neighbours are 0 and 2^-1074, and zero is the even one.
  mpz_ui_pow_ui(five_power.get_mpz_t(), 5, 1075);
  const std::string five_digits = five_power.get_str();
  const std::string half_true_min =
      "0." + std::string(1075 - five_digits.size(), '0') + five_digits;
  EXPECT_TRUE(same_double(parse_entry_number(QString::fromStdString(half_true_min)).value(), 0.0));
  EXPECT_TRUE(same_double(
      parse_entry_number(QString::fromStdString("-" + half_true_min + "000001")).value(),
      -kTrueMin));

  // Halfway between the largest double and 2^1024 rounds to even, which is past the range.
  mpz_class overflow_tie = (mpz_class(1) << 1024) - (mpz_class(1) << 970);
  // The largest double is 2^1024 - 2^971 and the next step would be 2^1024, so the midpoint is
  // 2^1024 - 2^970. The tie goes to 2^1024, which a double cannot hold, hence infinity.
  EXPECT_TRUE(same_double(
      parse_entry_number(QString::fromStdString(overflow_tie.get_str())).value(), kInf));
  // One less in the last place of a 309-digit integer is enough to stay at the largest double.
  mpz_class below_tie = overflow_tie - 1;
  EXPECT_TRUE(
      same_double(parse_entry_number(QString::fromStdString(below_tie.get_str())).value(), kMax));

  // A hundred thousand digits, cancelled by the exponent.
  const std::string huge = "1" + std::string(100000, '0') + "e-100000";
  // Neither the digits nor the exponent may be judged alone: 10^100000 overflows by itself, but
  // with e-100000 the value is exactly 1.
  EXPECT_TRUE(same_double(parse_entry_number(QString::fromStdString(huge)).value(), 1.0));
  // The digits 15 start at place 100001, so the mantissa is 1.5 * 10^-100001, and the exponent
  // 100001 brings it to 1.5.
  const std::string tiny = "0." + std::string(100000, '0') + "15e100001";
  EXPECT_TRUE(same_double(parse_entry_number(QString::fromStdString(tiny)).value(), 1.5));
}

struct RoundCase {
  const char *name;
  double x;
  int places;
  double expected;
};

// Ties are decided on the exact binary value, not on the typed decimal. 0.0078125 is 2^-7 exactly,
// so at 6 places 7812.5 is a true tie and goes to 7812, while 0.0234375 gives 23437.5 and goes to
// 23438. Multiplying by 10^places in doubles would be wrong: 364.14135 * 10000 comes out as the
// tie 3641413.5 and would go to 364.1414, though the stored value lies below half and must give
// 364.1413.
TEST(RoundPlaces, RoundsTheExactValueHalfToEven) {
  const RoundCase cases[] = {
      {"one third to 6", 1.0 / 3.0, 6, 0.333333},
      {"one third to 4", 1.0 / 3.0, 4, 0.3333},
      {"two thirds to 6", 2.0 / 3.0, 6, 0.666667},
      {"two thirds to 4", 2.0 / 3.0, 4, 0.6667},
      {"sum to 6", 0.1 + 0.2, 6, 0.3},
      {"sum to 4", 0.1 + 0.2, 4, 0.3},
      {"exact value just above half, 6", 1.0000005, 6, 1.000001},
      {"exact value just above half, 4", 1.0000005, 4, 1.0},
      {"tie goes to even digit, 6", 0.0078125, 6, 0.007812},
      {"below half, 4", 0.0078125, 4, 0.0078},
      {"tie goes up to even digit, 6", 0.0234375, 6, 0.023438},
      {"below half 0.0234375, 4", 0.0234375, 4, 0.0234},
      {"already short, 6", 0.03125, 6, 0.03125},
      {"tie 0.03125 goes down to even, 4", 0.03125, 4, 0.0312},
      {"already short 0.09375, 6", 0.09375, 6, 0.09375},
      {"tie 0.09375 goes up to even, 4", 0.09375, 4, 0.0938},
      {"small value kept, 6", 0.00001, 6, 0.00001},
      {"small value to zero, 4", 0.00001, 4, 0.0},
      {"0.00005 kept, 6", 0.00005, 6, 0.00005},
      {"0.00005 just above half, 4", 0.00005, 4, 0.0001},
      {"tiny to zero, 6", 0.0000001, 6, 0.0},
      {"tiny to zero, 4", 0.0000001, 4, 0.0},
      {"negative tiny keeps sign, 6", -0.0000001, 6, -0.0},
      {"negative tiny keeps sign, 4", -0.0000001, 4, -0.0},
      {"recurring to 6", 37.77777777777778, 6, 37.777778},
      {"recurring to 4", 37.77777777777778, 4, 37.7778},
      {"whole number unchanged, 6", 3.333333333333333e19, 6, 3.333333333333333e19},
      {"whole number unchanged, 4", 3.333333333333333e19, 4, 3.333333333333333e19},
      {"1.00005 lies just above half", 1.00005, 4, 1.0001},
      {"0.00025 lies just above half", 0.00025, 4, 0.0003},
      {"0.00015 lies just below half", 0.00015, 4, 0.0001},
      {"1234.56785 lies just below half", 1234.56785, 4, 1234.5678},
      {"364.14135 below half though scaled product is a tie", 364.14135, 4, 364.1413},
      {"189.84905 above half though scaled product is a tie", 189.84905, 4, 189.8491},
      {"negative value rounds symmetrically", -189.84905, 4, -189.8491},
      {"negative tie to even", -0.0078125, 6, -0.007812},
      {"kilobytes to gigabytes", 9.5367431640625e-05, 6, 9.5e-05},
      {"positive zero", 0.0, 6, 0.0},
      {"negative zero", -0.0, 4, -0.0},
      {"zero places", 2.5, 0, 2.0},
      {"zero places odd tie", 3.5, 0, 4.0},
      {"largest double", kMax, 6, kMax},
      {"smallest subnormal to 6", kTrueMin, 6, 0.0},
      {"smallest subnormal at its own scale", kTrueMin, 324, kTrueMin},
      {"smallest subnormal, many places", kTrueMin, 2000, kTrueMin},
      {"subnormal rounded down to zero", 2.5e-320, 319, 0.0},
      {"subnormal rounded coarser", 2.5e-320, 320, 2e-320},
      {"subnormal rounded to a subnormal", 2.5e-320, 321, 2.5e-320},
      {"many places keep the value", 0.1, 400, 0.1},
      {"infinity", kInf, 6, kInf},
      {"negative infinity", -kInf, 4, -kInf},
      {"not-a-number", kNan, 6, kNan},
  };
  for (const RoundCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(same_double(round_places(c.x, c.places), c.expected));
  }
}

// Rounding gives a double and number_text picks the shortest digits for it, so no zeros fill up
// the six places: 0.5, not 0.500000. A negative value rounded away shows as -0.0.
TEST(RoundPlaces, ResultIsShownWithoutPadding) {
  EXPECT_EQ(number_text(round_places(9.5367431640625e-05, 6)), QStringLiteral("9.5e-05"));
  EXPECT_EQ(number_text(round_places(0.5000001, 6)), QStringLiteral("0.5"));
  EXPECT_EQ(number_text(round_places(-0.0000001, 6)), QStringLiteral("-0.0"));
}

// A converter's result keeps at least four significant digits where rounding to
// its places would erase them, and is otherwise round_places' value.
TEST(RoundResult, KeepsFourSignificantDigitsWherePlacesWouldEraseThem) {
  struct Case {
    const char *name;
    double x;
    int places;
    const char *shown;
  };
  // At 4 places 0.0063496 would be 0.0063, only two digits, so four significant ones are kept:
  // 0.006350, shown as 0.00635. Four is a minimum and not a cap, so one third at 6 places stays
  // 0.333333. Noise does not count as digits worth keeping: 7.000000000000001e-05 gives 7e-05.
  const Case cases[] = {
      {"a rate that rounds to zero", 0.0000120174, 4, "1.202e-05"},
      {"1000 bytes in gibibytes, not 1e-06", 9.313225746154785e-07, 6, "9.313e-07"},
      {"a milligram in megatons", 0.001 / 1e12, 6, "1e-15"},
      {"two digits left at 4 places", 0.0063496, 4, "0.00635"},
      {"negative value keeps its sign", -9.313225746154785e-07, 6, "-9.313e-07"},
      {"negative value rounding to -0", -0.00001, 4, "-1e-05"},
      {"exact value above a tie the scaled product makes", 1.0025e-07, 6, "1.003e-07"},
      {"exact value below a tie the scaled product makes", 1.0035e-07, 6, "1.003e-07"},
      {"rounds up to a power of ten", 9.99996e-07, 6, "1e-06"},
      {"subnormal", 2.5e-320, 6, "2.5e-320"},
      {"exact already: 0.005", 0.005, 6, "0.005"},
      {"exact already: 0.0125", 0.0125, 6, "0.0125"},
      {"last-digit noise below the places", 7.000000000000001e-05, 6, "7e-05"},
      {"last-digit noise in a whole number", 30.000000000000004, 6, "30.0"},
      {"four digits at the places", 0.88022588, 4, "0.8802"},
      {"more digits at the places", 1.0 / 3.0, 6, "0.333333"},
      {"a large value rounded to its places", 1000.00001, 4, "1000.0"},
      {"zero", 0.0, 6, "0.0"},
      {"negative zero", -0.0, 4, "-0.0"},
      {"infinity", kInf, 4, "inf"},
      {"not-a-number", kNan, 6, "nan"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the shown text covers rounding and writing together, and lets the not-a-number row
    // be checked like the others.
    EXPECT_EQ(number_text(round_result(c.x, c.places)), QString::fromLatin1(c.shown));
  }
  // The value is the double nearest to the shown decimal, as round_places gives.
  EXPECT_TRUE(same_double(round_result(0.0000120174, 4), 1.202e-05));
  EXPECT_TRUE(same_double(round_result(-0.00001, 4), -1e-05));
}

// A Number is built here from either an mpz_class or a double, and the kind shows in the text:
// integer zero is "0", the double zero "0.0".
struct TextCase {
  const char *name;
  Number value;
  const char *expected;
};

// Doubles are written in fixed form from 0.0001 up to, but not including, 10^16, and in exponent
// form outside that, with at least two exponent digits. The digits are the shortest that give the
// same double back. 12345678901234567 is beyond 2^53, where doubles are 2 apart, so it is stored
// and shown as ending in 8.
TEST(NumberText, WritesShortestDigitsInFixedOrExponentForm) {
  const TextCase cases[] = {
      {"integer zero", mpz_class(0), "0"},
      {"negative integer", mpz_class(-5), "-5"},
      {"integer 2^64", mpz_class(1) << 64, "18446744073709551616"},
      {"zero", 0.0, "0.0"},
      {"negative zero", -0.0, "-0.0"},
      {"one", 1.0, "1.0"},
      {"hundred", 100.0, "100.0"},
      {"half", 0.5, "0.5"},
      {"sum keeps round-trip digits", 0.1 + 0.2, "0.30000000000000004"},
      {"one third", 1.0 / 3.0, "0.3333333333333333"},
      {"two thirds", 2.0 / 3.0, "0.6666666666666666"},
      {"1.1 / 100", 1.1 / 100.0, "0.011000000000000001"},
      {"10^15 is fixed", 1e15, "1000000000000000.0"},
      {"largest fixed with all digits", 9999999999999998.0, "9999999999999998.0"},
      {"10^16 is exponent form", 1e16, "1e+16"},
      {"12345678901234567", 12345678901234567.0, "1.2345678901234568e+16"},
      {"1.5e20", 1.5e20, "1.5e+20"},
      {"1e100", 1e100, "1e+100"},
      {"0.0001 is fixed", 0.0001, "0.0001"},
      {"0.000123", 0.000123, "0.000123"},
      {"0.00001 is exponent form", 0.00001, "1e-05"},
      {"0.000015", 0.000015, "1.5e-05"},
      {"negative exponent form", -0.00001, "-1e-05"},
      {"1.23e-05", 1.23e-05, "1.23e-05"},
      {"123.456", 123.456, "123.456"},
      {"negative fixed", -12.5, "-12.5"},
      {"largest double", kMax, "1.7976931348623157e+308"},
      {"smallest positive double", kTrueMin, "5e-324"},
      {"infinity", kInf, "inf"},
      {"negative infinity", -kInf, "-inf"},
      {"not-a-number", kNan, "nan"},
      {"negative not-a-number is unsigned", -kNan, "nan"},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(number_text(c.value), QString::fromLatin1(c.expected));
  }
}

TEST(NumberText, LongIntegerKeepsEveryDigit) {
  mpz_class big;
  mpz_ui_pow_ui(big.get_mpz_t(), 10, 4299);
  const QString text = number_text(Number(-big));
  // 10^4299 has 4300 digits, and the minus sign makes 4301 characters. Integers never switch to
  // exponent form here, unlike doubles from 10^16 on.
  EXPECT_EQ(text.size(), 4301);
  EXPECT_TRUE(text.startsWith(QStringLiteral("-1000")));
}

// Whatever a result shows, typing it back gives the same double.
TEST(NumberText, ReadsBackToTheSameBits) {
  // The seed is fixed and the standard defines this generator's sequence, so a failure comes back
  // with the same values in the next run.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 5000; ++i) {
    std::uint64_t bits = random();
    // The mask keeps the sign and the 52 fraction bits and clears the 11 exponent bits, which
    // leaves a subnormal or a zero. Unmasked random bits would have a zero exponent only about
    // once in 2048 draws.
    if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFFull;  // subnormals (and zeros)
    const double value = std::bit_cast<double>(bits);
    // Not-a-number is shown as plain "nan", without sign or payload, so its bits cannot come back
    // from the text. Infinities are not skipped.
    if (std::isnan(value)) continue;
    const QString text = number_text(value);
    const std::optional<double> back = parse_entry_number(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    ASSERT_TRUE(same_double(*back, value)) << text.toStdString();
  }
}

// k / 10^n written out exactly.
std::string exact_decimal(const mpz_class &k, unsigned long n) {
  mpz_class digits;
  // Multiplying k by 5^n and then setting the point n places from the right gives k * 5^n / 10^n,
  // which is k / 2^n, with no division and no rounding.
  mpz_ui_pow_ui(digits.get_mpz_t(), 5, n);
  digits *= k;
  std::string s = digits.get_str();
  // Pads so that at least one digit stands before the point. For k = 1 and n = 3 the digits "125"
  // become "0125" and then "0.125".
  if (s.size() <= n) s.insert(0, n - s.size() + 1, '0');
  s.insert(s.size() - n, ".");
  return s;
}

// The reader behind typed numbers and the calculator's literals alike.
double read_decimal(const std::string &ascii) {
  // value() throws when the text is refused, which makes the calling test fail. The text must suit
  // the strict reader: a point, no comma, no white space around it.
  return parse_number_syntax(QString::fromStdString(ascii)).value();
}

TEST(ParseNumberSyntax, LongLiteralsRoundCorrectly) {
  // Halfway between 0 and the smallest subnormal, and between 1 and its successor:
  // exact ties go to even, one more digit far beyond the 800th tips them up.
  const std::string tiny_half = exact_decimal(1, 1075);
  // This is (2^53 + 1) / 2^53, or 1 + 2^-53, halfway between 1 and 1 + 2^-52.
  const std::string one_half_ulp = exact_decimal((mpz_class(1) << 53) + 1, 53);
  EXPECT_TRUE(same_double(read_decimal(tiny_half), 0.0));
  EXPECT_TRUE(same_double(read_decimal(tiny_half + "0001"), 5e-324));
  EXPECT_TRUE(same_double(read_decimal(one_half_ulp), 1.0));
  EXPECT_TRUE(
      same_double(read_decimal(one_half_ulp + std::string(2000, '0') + "1"), 1.0000000000000002));
  // Leading zeros shift the scale but not the digits.
  EXPECT_TRUE(same_double(read_decimal(std::string(5000, '0') + "1.5"), 1.5));
  // The 1 stands at place 401, so it is 10^-401, and e401 lifts it to 1. Read without its exponent
  // it would have underflowed to zero.
  EXPECT_TRUE(same_double(read_decimal("0." + std::string(400, '0') + "1e401"), 1.0));
  EXPECT_TRUE(same_double(read_decimal("1" + std::string(400, '0') + "e-400"), 1.0));
  // Zero digits win over a giant exponent: the result is 0.0, neither infinity nor not-a-number.
  EXPECT_TRUE(same_double(read_decimal("0.0e99999999999999999999"), 0.0));
  // Giant exponents saturate instead of overflowing.
  EXPECT_TRUE(same_double(read_decimal("1e" + std::string(10000, '9')), kInf));
  // The exponent has ten thousand digits of its own and fits no built-in integer, so only its sign
  // and its size beyond the range can matter.
  EXPECT_TRUE(same_double(read_decimal("1e-" + std::string(10000, '9')), 0.0));
  EXPECT_TRUE(same_double(read_decimal("1.7976931348623158e308"), 1.7976931348623157e308));
  EXPECT_TRUE(same_double(read_decimal("1.7976931348623159e308"), kInf));
  EXPECT_TRUE(same_double(read_decimal("2.4703282292062328e-324"), 5e-324));
}

}  // namespace
}  // namespace mirvola
